#include <iostream>

#include "app/cli/CliCommands.h"

namespace ps::cli {
namespace {

struct TDumpOptions {
  bool Binary = false;
  bool Knowledge = false;
  std::string File;
};

int RunDump(const TDumpOptions& dump) {
  TPatch patch;
  if (!patch.LoadFromFile(dump.File)) {
    std::cerr << "Could not parse patch\n";
    return 1;
  }
  TStringsSink sink;
  try {
    TStrings lines;
    patch.Dump(lines, 0, dump.Binary, dump.Knowledge);
    sink.ShowReport(lines);
  } catch (const std::exception& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
  }
  return PrintSink(sink, true);
}

}  // namespace

void AddDumpCommand(CLI::App& app, TCliOptions& options) {
  auto dump = std::make_shared<TDumpOptions>();
  CLI::App* command = app.add_subcommand("dump", "Print the report of a patch or performance file");
  command->add_flag("--binary", dump->Binary, "Add the raw bits and header of every chunk");
  command->add_flag("--knowledge", dump->Knowledge, "Add what the knowledge files say of every module");
  command->add_option("FILE", dump->File, "The *.pch2 or *.prf2 file")->required();
  command->callback([dump, &options] { options.ExitStatus = RunDump(*dump); });
}

}  // namespace ps::cli
