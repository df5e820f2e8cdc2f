#include "patch/Patch.h"

namespace ps {

void TPatch::Clear() {}

bool TPatch::ReadFromHose(TBitHose& hose) { return TAbstractPatch::ReadFromHose(hose); }

void TPatch::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TAbstractPatch::Dump(lines, level, withBinary, withKnowledge);
}

void TPatch::DumpFields(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  TAbstractPatch::DumpFields(lines, level, withBinary, withKnowledge);
}

TModule* TPatch::FindModule(int, int) const { return nullptr; }

std::string TPatch::FindModuleName(int, int) const { return "module_name_not_found"; }

}  // namespace ps
