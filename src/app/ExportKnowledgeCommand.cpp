#include "app/ExportKnowledgeCommand.h"

#include <exception>

namespace ps {

int TExportKnowledgeCommand::Run() {
  FSink.ClearMessages();
  int status = 0;
  try {
    FKnowledge.Load(FSink);
    FSink.AddMessage("Export knowledge ...");
    FKnowledge.ModuleTable()->SaveToFile(FKnowledge.ModuleFileName());
  } catch (const std::exception& error) {
    FSink.AddMessageFmt("Exception : %s", error.what());
    status = 1;
  }
  FSink.AddMessage("Done");
  return status;
}

}  // namespace ps
