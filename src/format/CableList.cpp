/*
 * Reads a cable list into cables it owns, one per slot, and dumps them. The base class reads its
 * part first; then one reader takes 2 + 12 + 10 = 24 bits of fields and goes on through the cables
 * without a gap. The count sizes the slots, so it must be set before a cable is stored.
 */
#include "format/CableList.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"

namespace ps {

bool TCableList::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    Location = static_cast<uint8_t>(reader.Take<2>());
    Unknown = static_cast<uint16_t>(reader.Take<12>());
    SetCableCount(static_cast<uint16_t>(reader.Take<10>()));
  } catch (const ERangeError&) {
    // With these fields cut short no cable is read, and the base class's result stands.
    return result;
  }
  for (int i = 0; i < CableCount; ++i) {
    auto cable = std::make_unique<TCable>(this);
    TCable& current = *cable;
    // Stored before it is read, so a cut cable stays in the list with the fields it got. The move
    // hands over the pointer, not the object, so current stays valid.
    SetCable(i, std::move(cable));
    if (!current.ReadFrom(reader)) return false;
  }
  return true;
}

void TCableList::SetCableCount(uint16_t count) {
  if (count == CableCount) return;
  // Slots and CableCount change together: the bounds checks test CableCount and then index
  // FCables.
  FCables.resize(count);
  CableCount = count;
}

TCable* TCableList::GetCable(int i) const {
  if (i < 0 || i >= CableCount) throw EAssertionFailed("TCableList.GetCable : index out of bounds");
  return FCables[i].get();
}

void TCableList::SetCable(int i, std::unique_ptr<TCable> cable) {
  if (i < 0 || i >= CableCount) throw EAssertionFailed("TCableList.SetCable : index out of bounds");
  FCables[i] = std::move(cable);
}

void TCableList::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  AddIndented(out.Lines, level, "Location   = %s", AreaName(Location));
  AddIndented(out.Lines, level, "Unknown    = #%s", IntToBin(Unknown, 12));
  AddIndented(out.Lines, level, "CableCount = %d", CableCount);
  AddIndented(out.Lines, level, "Cables[");
  // Slots an early stop left empty are skipped.
  for (const auto& cable : FCables)
    if (cable) cable->Dump(out, level + 1);
  AddIndented(out.Lines, level, "] // Cables");
}

}  // namespace ps
