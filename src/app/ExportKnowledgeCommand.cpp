/*
 * Saves the loaded module table to outputFile, or over the module knowledge file itself when that
 * name is empty.
 */
#include "app/ExportKnowledgeCommand.h"

namespace ps {

int TExportKnowledgeCommand::Run(const std::string& outputFile) {
  return RunWithKnowledge(FKnowledge, FSink, [&] {
    FSink.AddMessage("Export knowledge ...");
    FKnowledge.ModuleTable()->SaveToFile(outputFile.empty() ? FKnowledge.ModuleFileName() : outputFile);
  });
}

}  // namespace ps
