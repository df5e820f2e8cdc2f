#include "app/ExportKnowledgeCommand.h"

namespace ps {

int TExportKnowledgeCommand::Run() {
  return RunWithKnowledge(FKnowledge, FSink, [&] {
    FSink.AddMessage("Export knowledge ...");
    FKnowledge.ModuleTable()->SaveToFile(FKnowledge.ModuleFileName());
  });
}

}  // namespace ps
