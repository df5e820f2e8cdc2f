#pragma once
// The command line's commands: main.cpp parses the arguments (it is the one file that includes the
// argument parser) into these option structures and runs the matching command of the app, whose
// result is the exit status.
#include <functional>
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

  // The program's own folders, with --info-dir in place of "info" and of the output folder when
  // given.
  TCommandPaths Paths() const;
};

// Runs run with the knowledge of the paths' info folder and the standard streams; the exit
// status is run's, or troubleStatus when a report did not reach standard output.
int WithStandardSink(const TCommandPaths& paths, const std::function<int(TKnowledgeFiles&, TMessageSink&)>& run,
                     int troubleStatus = 1);

// The status of a command whose output could not be written: its own trouble status where its
// other statuses mean something else (find's 1 is "no match"), else 1.
template <typename TCommand>
constexpr int TroubleStatus() {
  if constexpr (requires { TCommand::kTroubleStatus; })
    return TCommand::kTroubleStatus;
  else
    return 1;
}

// A command of the app, TCommand(knowledge, sink).Run(options), on the standard streams.
template <typename TCommand, typename TOptions>
int RunCommand(const TOptions& options, const TCliOptions& cli) {
  return WithStandardSink(
      cli.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) { return TCommand(knowledge, sink).Run(options); },
      TroubleStatus<TCommand>());
}

// An empty output file or templates folder: the defaults of the paths.
int RunHtmlCommand(THtmlOptions html, const TCliOptions& options);
int RunExportKnowledgeCommand(const TCliOptions& options);

}  // namespace ps::cli
