#include "format/PatchChunk.h"

#include "common/Errors.h"

namespace ps {

bool TPatchChunk::ReadFromHose(TBitHose& hose) {
  int32_t start = hose.ReadPosition;
  bool headerMatches = false;
  try {
    if (hose.Read(8) == TypeId) headerMatches = hose.Read(16) == DataLength;
    CopyBits(hose, start, 8 * int32_t(DataLength) + 24);
    return true;
  } catch (const ERangeError&) {
    return headerMatches;
  }
}

void TPatchChunk::DumpFields(TDumpContext& out, int level) const {
  if (!out.WithBinary) return;
  AddIndented(out.Lines, level, "TypeId     = $%.2x", TypeId);
  AddIndented(out.Lines, level, "DataLength = %d", DataLength);
  AddIndented(out.Lines, level, "// ---- data -----");
}

}  // namespace ps
