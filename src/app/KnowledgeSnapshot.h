#pragma once
// The knowledge as one reading of the knowledge files left it, read-only. Whoever decodes, draws or
// lists with it holds it (a command, the window's views, a listing on a thread of its own), and it
// stays valid while one of them does: a new reading makes a new snapshot and leaves the old one to
// its holders. A table that a reading could not replace is shared with the snapshot before.
#include <memory>

#include "knowledge/DisplayRules.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/PanelTable.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {

struct TKnowledgeSnapshot {
  // None before a file of its kind was read.
  std::shared_ptr<const TModuleKnowledgeTable> Modules;
  std::shared_ptr<const TParamKnowledgeTable> Params;
  // None where a command did not ask for them or the info folder lacks their files: values are
  // then shown as their numbers, modules drawn as boxes.
  std::shared_ptr<const TDisplayRules> Display;
  std::shared_ptr<const TPanelTable> Panels;

  const TModuleKnowledgeTable* ModuleTable() const { return Modules.get(); }
  const TParamKnowledgeTable* ParamTable() const { return Params.get(); }
  const TDisplayRules* DisplayRules() const { return Display.get(); }
  const TPanelTable* PanelTable() const { return Panels.get(); }
};

}  // namespace ps
