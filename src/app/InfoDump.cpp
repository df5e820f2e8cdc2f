#include <exception>

#include "app/Commands.h"

namespace ps {

void TCommands::InfoDump() {
  FSavedSelStart = Sink.SelStart();
  Sink.ClearMessages();
  try {
    LoadKnowledge();
    FPatch->ModuleKnowledgeTable = FModuleKnowledgeTable.get();
    if (FPatch->LoadFromFile(FPatchName)) {
      Sink.AddMessage("Dumping patch ... ");
      FPatch->Dump(FReportLines, 0, FDumpBinary, FDumpKnowledge);
      Sink.ShowReport(FReportLines);
      Sink.SetSelStart(FSavedSelStart);
    } else {
      Sink.AddMessage("Could not parse patch");
    }
  } catch (const std::exception& error) {
    Sink.AddMessageFmt("Exception : %s", error.what());
  }
}

}  // namespace ps
