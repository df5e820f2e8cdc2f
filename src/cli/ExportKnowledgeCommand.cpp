/*
 * The export's messages gather in a sink whose printing gives the exit status.
 */
#include "cli/CliCommands.h"

namespace ps::cli {

int RunExportKnowledgeCommand(const TCliOptions& options) {
  TStringsSink sink;
  TCommands(sink, options.Paths()).ExportKnowledge();
  return PrintSink(sink, false);
}

}  // namespace ps::cli
