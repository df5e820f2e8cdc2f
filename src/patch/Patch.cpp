/*
 * Leaves loading and reporting to the base class; loading answers true whatever the base returns.
 */
#include "patch/Patch.h"

namespace ps {

bool TPatch::ReadFromHose(TBitHose& hose) {
  TAbstractPatch::ReadFromHose(hose);
  return true;
}

void TPatch::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TAbstractPatch::Dump(lines, level, withBinary, withKnowledge);
}

}  // namespace ps
