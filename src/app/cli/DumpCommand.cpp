/*
 * Registers the dump subcommand. Once parsing has filled the options, its callback chooses between
 * a single info dump, collected in a string sink and then printed, and a batch over the given
 * paths. Either way the resulting status goes into the shared options.
 */
#include <filesystem>

#include "app/Batch.h"
#include "app/cli/CliCommands.h"

namespace ps::cli {
namespace {

struct TDumpOptions {
  bool Binary = false;
  bool Knowledge = false;
  bool Slots = false;
  TReportFormat Format = TReportFormat::Text;
  std::vector<std::string> Paths;
};

// The report on standard output; otherwise the message lines on standard error and status 1.
int RunDump(const TDumpOptions& dump, const TCliOptions& options) {
  TStringsSink sink;
  TCommands commands(sink, options.Paths());
  // There is a first path because PATH is a required option.
  commands.FPatchName = dump.Paths.front();
  commands.FDumpBinary = dump.Binary;
  commands.FDumpKnowledge = dump.Knowledge;
  commands.InfoDump();
  return PrintSink(sink, true);
}

// One file as text without slots is the info dump of the window; everything else is a batch.
bool IsSingleInfoDump(const TDumpOptions& dump) {
  // With an error code given, is_directory does not throw: a path that does not exist counts as no
  // folder and takes the info dump.
  std::error_code error;
  return dump.Paths.size() == 1 && dump.Format == TReportFormat::Text && !dump.Slots &&
         !std::filesystem::is_directory(dump.Paths.front(), error);
}

int RunBatchDump(const TDumpOptions& dump, const TCliOptions& options) {
  TStandardBatchOutput output;
  TBatchDumpOptions batch{dump.Format, dump.Binary, dump.Knowledge, dump.Slots};
  return TBatch(options.Paths(), output).Dump(dump.Paths, batch);
}

}  // namespace

void AddDumpCommand(CLI::App& app, TCliOptions& options) {
  // Shared with the callback, which runs during parsing, after this function has returned; the
  // flags keep references into it until then.
  auto dump = std::make_shared<TDumpOptions>();
  CLI::App* command = app.add_subcommand("dump", "Print the reports of patch and performance files");
  command->add_flag("--binary", dump->Binary, "Add the raw bits and header of every chunk (text)");
  command->add_flag("--knowledge", dump->Knowledge, "Add what the knowledge files say of every module (text)");
  command->add_flag("--slots", dump->Slots, "Report a performance file slot by slot (text; JSON always does)");
  AddFormatOption(*command, dump->Format);
  command
      ->add_option("PATH", dump->Paths,
                   "Files, and folders searched for *.pch2 and *.prf2 files; one file alone prints the info dump")
      ->required();
  command->callback([dump, &options] {
    options.ExitStatus = IsSingleInfoDump(*dump) ? RunDump(*dump, options) : RunBatchDump(*dump, options);
  });
}

}  // namespace ps::cli
