/*
 * Registers the stats subcommand, whose callback hands the parsed paths and format to a TBatch and
 * keeps its status for main to return.
 */
#include "app/Batch.h"
#include "app/cli/CliCommands.h"

namespace ps::cli {
namespace {

struct TStatsOptions {
  TReportFormat Format = TReportFormat::Text;
  std::vector<std::string> Paths;
};

}  // namespace

void AddStatsCommand(CLI::App& app, TCliOptions& options) {
  // The callback's copy of the pointer keeps the options alive until parsing fills and uses them.
  auto stats = std::make_shared<TStatsOptions>();
  CLI::App* command = app.add_subcommand("stats", "Summarise a library: file types, failures, module types in use");
  AddFormatOption(*command, stats->Format);
  command->add_option("PATH", stats->Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([stats, &options] {
    TStandardBatchOutput output;
    options.ExitStatus = TBatch(options.Paths(), output).Stats(stats->Paths, stats->Format);
  });
}

}  // namespace ps::cli
