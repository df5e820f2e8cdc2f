/*
 * Checks a chunk's header against TypeId and DataLength, which must be set before the read, and
 * keeps a raw copy from which DataBytes later cuts the data.
 */
#include "format/PatchChunk.h"

#include <algorithm>

#include "common/Errors.h"

namespace ps {

bool TPatchChunk::ReadFromHose(TBitHose& hose) {
  int32_t start = hose.ReadPosition;
  bool headerMatches = false;
  try {
    if (hose.Read(8) == TypeId) headerMatches = hose.Read(16) == DataLength;
    // The copy includes the 24 header bits: a DataLength of 5 takes 40 + 24 = 64 bits.
    CopyBits(hose, start, 8 * int32_t(DataLength) + 24);
    return true;
  } catch (const ERangeError&) {
    // A chunk cut short still counts as read when both header fields matched.
    return headerMatches;
  }
}

void TPatchChunk::DumpFields(TDumpContext& out, int level) const {
  if (!out.WithBinary) return;
  AddIndented(out.Lines, level, "TypeId     = $%.2x", TypeId);
  AddIndented(out.Lines, level, "DataLength = %d", DataLength);
  AddIndented(out.Lines, level, "// ---- data -----");
}

std::vector<uint8_t> TPatchChunk::DataBytes() const {
  const TBitHose& bits = Bits();
  std::vector<uint8_t> bytes;
  // Without max, a copy shorter than the header would turn a negative count into a huge unsigned
  // size.
  bytes.reserve(static_cast<size_t>(std::max(bits.Size() / 8 - 3, 0)));
  for (int32_t position = 24; position + 8 <= bits.Size(); position += 8)
    bytes.push_back(static_cast<uint8_t>(bits.GetBits(position, 8)));
  return bytes;
}

}  // namespace ps
