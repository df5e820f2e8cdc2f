#pragma once
// The command line's subcommands. Each one registers itself on the application and sets the
// exit status it wants into the shared options.
#include <string>

#include <CLI/CLI.hpp>

#include "app/Batch.h"
#include "app/Commands.h"

namespace ps::cli {

struct TCliOptions {
  std::string InfoDirectory;
  int ExitStatus = 0;

  // The folders beside the executable, with --info-dir in place of "info" when given.
  TCommandPaths Paths() const;
};

// Prints the sink's lines: a report on standard output, messages on standard error.
// Returns 1 when no report was produced and a report was wanted, or when an exception line was written.
int PrintSink(const TStringsSink& sink, bool reportWanted);

// --format text|json of the batch commands.
void AddFormatOption(CLI::App& command, TReportFormat& format);

void AddDumpCommand(CLI::App& app, TCliOptions& options);
void AddStatsCommand(CLI::App& app, TCliOptions& options);
void AddExportKnowledgeCommand(CLI::App& app, TCliOptions& options);
void AddHtmlCommand(CLI::App& app, TCliOptions& options);

}  // namespace ps::cli
