/*
 * Decodes the performance settings chunk field by field into a plain record. Decode takes 16 + 32
 * + 16 bits, 8 bytes in all, and then has ReadSlot fill the slots in order. The names vary in
 * length, so a slot's position is known only once the slots before it are read.
 */
#include "format/PerformanceSettings.h"

namespace ps {
namespace {

void ReadSlot(TChunkFieldReader& reader, TPerformanceSlot& slot) {
  // The name is read whole or not at all.
  int32_t nameStart = reader.Position();
  std::string name;
  // A NUL ends a shorter name and is consumed but not stored: "Bass" takes 5 bytes. A name of
  // kNameBytes has no NUL, and the next field follows at once.
  while (name.size() < TPerformanceSlot::kNameBytes) {
    if (reader.Left() < 8) reader.StopAt(nameStart);
    auto byte = static_cast<char>(reader.Take<8>());
    if (byte == '\0') break;
    name.push_back(byte);
  }
  // Assigned only when complete, so a cut name leaves the slot's PatchName as it was.
  slot.PatchName = std::move(name);
  auto [enabled, keyboard, hold, bank] = reader.TakeFields<8, 8, 8, 8>();
  slot.Enabled = static_cast<uint8_t>(enabled);
  slot.Keyboard = static_cast<uint8_t>(keyboard);
  slot.Hold = static_cast<uint8_t>(hold);
  slot.Bank = static_cast<uint8_t>(bank);
  auto [patch, keyLow, keyHigh] = reader.TakeFields<8, 8, 8>();
  slot.Patch = static_cast<uint8_t>(patch);
  slot.KeyLow = static_cast<uint8_t>(keyLow);
  slot.KeyHigh = static_cast<uint8_t>(keyHigh);
  slot.Reserved = reader.Take<24>();
}

}  // namespace

TPerformanceSettings::TFields TPerformanceSettings::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    auto [reserved1, selectedSlot, reserved2] = reader.TakeFields<12, 2, 2>();
    fields.Reserved1 = static_cast<uint16_t>(reserved1);
    fields.SelectedSlot = static_cast<uint8_t>(selectedSlot);
    fields.Reserved2 = static_cast<uint8_t>(reserved2);
    auto [keyboardRange, masterClock, reserved3, masterClockRun] = reader.TakeFields<8, 8, 8, 8>();
    fields.KeyboardRange = static_cast<uint8_t>(keyboardRange);
    fields.MasterClock = static_cast<uint8_t>(masterClock);
    fields.Reserved3 = static_cast<uint8_t>(reserved3);
    fields.MasterClockRun = static_cast<uint8_t>(masterClockRun);
    fields.Reserved4 = static_cast<uint16_t>(reader.Take<16>());
    for (TPerformanceSlot& slot : fields.Slots) {
      ReadSlot(reader, slot);
      // Counted after the whole slot is read: a slot cut inside may hold some fields but is not
      // included in SlotsRead.
      ++fields.SlotsRead;
    }
  });
  return fields;
}

}  // namespace ps
