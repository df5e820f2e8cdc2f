#include <exception>

#include "app/Commands.h"

namespace ps {

void TCommands::InfoDump() {
  FSavedSelStart = Sink.SelStart();
  Sink.ClearMessages();
  try {
    // The modules of the last load refer into the knowledge table that LoadKnowledge replaces:
    // drop them first, so that no object of the patch ever points into a freed table.
    FPatch->Clear();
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
