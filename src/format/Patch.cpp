#include "format/Patch.h"

#include "common/Errors.h"

namespace ps {

void TPatch::Clear() {
  for (auto& slot : FSlots) slot.reset();
}

void TPatch::Reset() {
  Clear();
  HeaderLines.clear();
  Body.Clear();
  Version = 0;
  PatchType = 0;
  FChunks.clear();
  FEnd = TDecodeEnd{};
  FStopSlot = -1;
}

TPatchChunk* TPatch::CreateChunk(const TBitHose& hose, const TChunkSpan& chunk) {
  // Only some types carry a Location, the first 2 bits of their data, which must lie in the body:
  // the hose's last cell holds padding after it.
  int location = TChunkRow::kAnyLocation;
  if (TypeReadsLocation(chunk.Type)) {
    if (chunk.DataStart() + 2 > hose.Size()) throw ERangeError();
    location = static_cast<int>(hose.GetBits(chunk.DataStart(), 2));
  }
  const TChunkRow* row = FindChunkRow(chunk.Type, location);
  if (row == nullptr) return nullptr;
  // A chunk of a kind met before replaces the earlier one; a row of several slots fills the first
  // empty one and has none for a chunk beyond them.
  for (int i = 0; i < row->SlotCount; ++i) {
    std::unique_ptr<TPatchChunk>& slot = FSlots[static_cast<size_t>(row->Slot) + i];
    if (slot && row->SlotCount > 1) continue;
    slot = row->Create(*this);
    return slot.get();
  }
  return nullptr;
}

bool TPatch::ReadFromHose(TBitHose& hose) {
  Clear();
  FChunks.clear();
  FEnd = TDecodeEnd{};
  FStopSlot = -1;
  if (!TAbstractPatch::ReadFromHose(hose)) return true;
  WalkChunks(hose, hose.ReadPosition, FChunks);
  DecodeChunks(hose, FChunks, 0, FChunks.size(), hose.Size() - kBodyCrcBits);
  return true;
}

void TPatch::DecodeChunks(TBitHose& hose, std::span<const TChunkSpan> chunks, size_t first, size_t last,
                          int32_t end, int32_t shift) {
  // Positions are those of the walk; only the reads take the shift.
  auto stop = [&](TDecodeStop kind, size_t index, int32_t position) {
    FEnd = TDecodeEnd{kind, static_cast<int>(index), chunks[index], position};
  };
  int32_t position = hose.ReadPosition + shift;
  const TPatchChunk* lastChunk = nullptr;
  FStopSlot = -1;
  for (size_t i = first; i < last; ++i) {
    const TChunkSpan& span = chunks[i];
    TChunkSpan held = span;
    held.Position -= shift;
    TPatchChunk* chunk;
    try {
      chunk = CreateChunk(hose, held);
    } catch (const ERangeError&) {
      hose.ReadPosition = held.Position;
      return stop(TDecodeStop::StreamError, i, span.Position);
    }
    bool ok = false;
    if (chunk != nullptr) {
      chunk->TypeId = span.Type;
      chunk->DataLength = span.Length;
      hose.ReadPosition = held.Position;
      ok = chunk->ReadFromHose(hose);
    }
    // The next chunk is found by the declared length, whatever the chunk read.
    hose.ReadPosition = held.End();
    position = span.End();
    if (!ok) {
      FStopSlot = SlotOf(chunk);
      return stop(chunk == nullptr ? TDecodeStop::UnknownChunk : TDecodeStop::ChunkFailed, i, position);
    }
    lastChunk = chunk;
  }
  if (position == end) {
    FEnd = TDecodeEnd{TDecodeStop::ReachedCrc, -1, {}, position};
  } else if (last > first) {
    // The last chunk's length ran past the CRC: it holds the CRC's bytes.
    FStopSlot = SlotOf(lastChunk);
    stop(TDecodeStop::PastEnd, last - 1, position);
  }
  else
    FEnd = TDecodeEnd{TDecodeStop::PastEnd, -1, {}, position};
}

int TPatch::SlotOf(const TPatchChunk* chunk) const {
  for (size_t slot = 0; slot < FSlots.size(); ++slot)
    if (chunk != nullptr && FSlots[slot].get() == chunk) return static_cast<int>(slot);
  return -1;
}

void TPatch::DumpFields(TDumpContext& out, int level) const {
  TAbstractPatch::DumpFields(out, level);
  for (const auto& slot : FSlots)
    if (slot) slot->Dump(out, level);
}

TPatchArea TPatch::Area(int location) const {
  if (location == TPatchArea::kVA)
    return {location, ModuleListVA(), CableListVA(), ModuleParametersVA(), ModuleNamesVA(), this};
  if (location == TPatchArea::kFX)
    return {location, ModuleListFX(), CableListFX(), ModuleParametersFX(), ModuleNamesFX(), this};
  return {location, nullptr, nullptr, nullptr, nullptr, nullptr};
}

const TUnknown3* TPatchArea::Labels() const { return FPatch != nullptr ? FPatch->ParameterLabels(FLocation) : nullptr; }

const TUnknown3* TPatch::ParameterLabels(int location) const {
  for (int i = 0; i < 3; ++i)
    if (const TUnknown3* labels = Unknown3(i); labels != nullptr && labels->Area() == location) return labels;
  return nullptr;
}

const TModule* TPatch::FindModule(int location, int moduleIndex) const {
  return Area(location).Module(moduleIndex);
}

std::string_view TPatch::FindModuleName(int location, int moduleIndex) const {
  if (moduleIndex < 0 || moduleIndex > 255) throw ERangeError();
  return Area(location).Name(moduleIndex);
}

}  // namespace ps
