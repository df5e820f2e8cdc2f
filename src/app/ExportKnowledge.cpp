/*
 * Loads the knowledge and saves the module table to module_table.txt, with progress lines in the
 * sink; an exception becomes a message line, and "Done" follows either way.
 */
#include <exception>

#include "app/Commands.h"

namespace ps {

void TCommands::ExportKnowledge() {
  Sink.ClearMessages();
  try {
    LoadKnowledge();
    Sink.AddMessage("Export knowledge ...");
    FModuleKnowledgeTable->SaveToFile(InfoFileName("module_table.txt"));
  } catch (const std::exception& error) {
    Sink.AddMessageFmt("Exception : %s", error.what());
  }
  Sink.AddMessage("Done");
}

void TCommands::DumpParamKnowledge() {
  Sink.ClearMessages();
  if (!FParamDumpAllowed) Sink.AddMessage("Paramerer knowledge dumping not allowed, aborting");
}

}  // namespace ps
