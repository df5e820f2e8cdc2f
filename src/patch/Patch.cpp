#include "patch/Patch.h"

namespace ps {

void TPatch::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TAbstractPatch::Dump(lines, level, withBinary, withKnowledge);
}

}  // namespace ps
