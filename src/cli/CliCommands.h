#pragma once
// The command line's commands. main.cpp parses the arguments (it is the one file that includes the
// argument parser) into these option structures and runs the matching command, whose result is
// the exit status.
#include <string>
#include <vector>

#include "app/Batch.h"
#include "app/Commands.h"

namespace ps::cli {

struct TCliOptions {
  std::string InfoDirectory;

  // The folders beside the executable, with --info-dir in place of "info" when given.
  TCommandPaths Paths() const;
};

struct TDumpOptions {
  bool Binary = false;
  bool Knowledge = false;
  bool Slots = false;
  TReportFormat Format = TReportFormat::Text;
  std::vector<std::string> Paths;
};

struct TStatsOptions {
  TReportFormat Format = TReportFormat::Text;
  std::vector<std::string> Paths;
};

struct THtmlOptions {
  std::string OutputFile;
  std::string TemplatesDirectory;
};

// Prints the sink's lines: a report on standard output, messages on standard error.
// Returns 1 when no report was produced and a report was wanted, or when an exception line was written.
int PrintSink(const TStringsSink& sink, bool reportWanted);

int RunDumpCommand(const TDumpOptions& dump, const TCliOptions& options);
int RunStatsCommand(const TStatsOptions& stats, const TCliOptions& options);
int RunHtmlCommand(const THtmlOptions& html, const TCliOptions& options);
int RunExportKnowledgeCommand(const TCliOptions& options);

}  // namespace ps::cli
