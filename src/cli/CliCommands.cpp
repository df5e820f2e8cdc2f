#include "cli/CliCommands.h"

#include "app/ExportKnowledgeCommand.h"
#include "cli/StandardSink.h"

namespace ps::cli {

int WithStandardSink(const TCommandPaths& paths, const std::function<int(TKnowledgeFiles&, TMessageSink&)>& run,
                     int troubleStatus) {
  TKnowledgeFiles knowledge(paths.InfoDirectory);
  TStandardSink sink;
  int status = run(knowledge, sink);
  // A report that did not reach its reader is a failure, whatever the command made of it.
  return sink.Finish() ? status : troubleStatus;
}

TCommandPaths TCliOptions::Paths() const {
  TCommandPaths paths = TCommandPaths::Installed();
  // What the commands write goes beside the knowledge given.
  if (!InfoDirectory.empty()) paths.InfoDirectory = paths.OutputDirectory = InfoDirectory;
  return paths;
}

int RunHtmlCommand(THtmlOptions html, const TCliOptions& options) {
  TCommandPaths paths = options.Paths();
  // Without -o the document goes where the window's button puts it in a build tree.
  if (html.OutputFile.empty()) html.OutputFile = paths.OutputFileName("module_table.html");
  if (html.TemplatesDirectory.empty()) html.TemplatesDirectory = paths.TemplatesDirectory;
  return WithStandardSink(paths, [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return THtmlCommand(knowledge, sink).Run(html);
  });
}

int RunExportKnowledgeCommand(const TCliOptions& options) {
  TCommandPaths paths = options.Paths();
  return WithStandardSink(paths, [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TExportKnowledgeCommand(knowledge, sink).Run(paths.OutputFileName("module_table.txt"));
  });
}

}  // namespace ps::cli
