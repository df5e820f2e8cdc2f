#include <filesystem>

#include "cli/CliCommands.h"

namespace ps::cli {
namespace {

// The report on standard output; otherwise the message lines on standard error and status 1.
int RunInfoDump(const TDumpOptions& dump, const TCliOptions& options) {
  TStringsSink sink;
  TCommands commands(sink, options.Paths());
  commands.FPatchName = dump.Paths.front();
  commands.FDumpBinary = dump.Binary;
  commands.FDumpKnowledge = dump.Knowledge;
  commands.InfoDump();
  return PrintSink(sink, true);
}

// One file as text without slots is the info dump of the window; everything else is a batch.
bool IsSingleInfoDump(const TDumpOptions& dump) {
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

int RunDumpCommand(const TDumpOptions& dump, const TCliOptions& options) {
  return IsSingleInfoDump(dump) ? RunInfoDump(dump, options) : RunBatchDump(dump, options);
}

}  // namespace ps::cli
