#include "app/cli/CliCommands.h"

namespace ps::cli {
namespace {

struct TDumpOptions {
  bool Binary = false;
  bool Knowledge = false;
  std::string File;
};

// The report on standard output; otherwise the message lines on standard error and status 1.
int RunDump(const TDumpOptions& dump, const TCliOptions& options) {
  TStringsSink sink;
  TCommands commands(sink, options.Paths());
  commands.FPatchName = dump.File;
  commands.FDumpBinary = dump.Binary;
  commands.FDumpKnowledge = dump.Knowledge;
  commands.InfoDump();
  return PrintSink(sink, true);
}

}  // namespace

void AddDumpCommand(CLI::App& app, TCliOptions& options) {
  auto dump = std::make_shared<TDumpOptions>();
  CLI::App* command = app.add_subcommand("dump", "Print the report of a patch or performance file");
  command->add_flag("--binary", dump->Binary, "Add the raw bits and header of every chunk");
  command->add_flag("--knowledge", dump->Knowledge, "Add what the knowledge files say of every module");
  command->add_option("FILE", dump->File, "The *.pch2 or *.prf2 file")->required();
  command->callback([dump, &options] { options.ExitStatus = RunDump(*dump, options); });
}

}  // namespace ps::cli
