#pragma once
// The command line's commands: main.cpp parses the arguments (it is the one file that includes the
// argument parser) into these option structures and runs the matching command of the app, whose
// result is the exit status.
#include <string>

#include "app/CommandPaths.h"
#include "app/DiffCommand.h"
#include "app/DumpCommand.h"
#include "app/DuplicatesCommand.h"
#include "app/FindCommand.h"
#include "app/HtmlCommand.h"
#include "app/SheetCommand.h"
#include "app/StatsCommand.h"

namespace ps::cli {

struct TCliOptions {
  std::string InfoDirectory;

  // The program's own folders, with --info-dir in place of "info" when given.
  TCommandPaths Paths() const;
};

int RunDumpCommand(const TDumpOptions& dump, const TCliOptions& options);
int RunStatsCommand(const TStatsOptions& stats, const TCliOptions& options);
// An empty output file or templates folder: the defaults of the paths.
int RunHtmlCommand(THtmlOptions html, const TCliOptions& options);
int RunExportKnowledgeCommand(const TCliOptions& options);
int RunSheetCommand(const TSheetOptions& sheet, const TCliOptions& options);
int RunFindCommand(const TFindOptions& find, const TCliOptions& options);
int RunDiffCommand(const TDiffOptions& diff, const TCliOptions& options);
int RunDuplicatesCommand(const TDuplicatesOptions& duplicates, const TCliOptions& options);

}  // namespace ps::cli
