#pragma once
// The whole decoded patch or performance file.
#include "patch/AbstractPatch.h"

namespace ps {
class TModuleKnowledgeTable;
}

namespace ps {

class TPatch : public TAbstractPatch {
public:
  TPatch() : TAbstractPatch(nullptr) {}

  // Reads the version and patch type; a body that passed the container's checks always loads.
  bool ReadFromHose(TBitHose& hose) override;
  // Empties lines, then writes the framed report titled "Patch".
  void Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const override;
  std::string_view ClassName() const override { return "TPatch"; }

  // Set before loading; handed to every module list. Not owned.
  const TModuleKnowledgeTable* ModuleKnowledgeTable = nullptr;
};

}  // namespace ps
