/*
 * Registers the export of the knowledge files; messages alone leave the status at 0, an exception
 * line makes it 1.
 */
#include "app/cli/CliCommands.h"

namespace ps::cli {

void AddExportKnowledgeCommand(CLI::App& app, TCliOptions& options) {
  CLI::App* command = app.add_subcommand(
      "export-knowledge", "Read both knowledge files and write module_table.txt back in its canonical layout");
  command->callback([&options] {
    TStringsSink sink;
    TCommands(sink, options.Paths()).ExportKnowledge();
    options.ExitStatus = PrintSink(sink, false);
  });
}

}  // namespace ps::cli
