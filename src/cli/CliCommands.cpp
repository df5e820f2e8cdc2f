#include "cli/CliCommands.h"

#include "app/ExportKnowledgeCommand.h"
#include "cli/StandardSink.h"

namespace ps::cli {
namespace {

// Runs the command with the knowledge of the info folder and the standard streams.
template <typename Run>
int WithStandardSink(const TCommandPaths& paths, Run run) {
  TKnowledgeFiles knowledge(paths.InfoDirectory);
  TStandardSink sink;
  int status = run(knowledge, sink);
  // A report that did not reach its reader is a failure, whatever the command made of it.
  return sink.Finish() ? status : 1;
}

}  // namespace

TCommandPaths TCliOptions::Paths() const {
  TCommandPaths paths = TCommandPaths::Installed();
  if (!InfoDirectory.empty()) paths.InfoDirectory = InfoDirectory;
  return paths;
}

int RunDumpCommand(const TDumpOptions& dump, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TDumpCommand(knowledge, sink).Run(dump);
  });
}

int RunStatsCommand(const TStatsOptions& stats, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TStatsCommand(knowledge, sink).Run(stats);
  });
}

int RunHtmlCommand(THtmlOptions html, const TCliOptions& options) {
  TCommandPaths paths = options.Paths();
  // Without -o the document goes where the window's button puts it.
  if (html.OutputFile.empty()) html.OutputFile = paths.InfoFileName("module_table.html");
  if (html.TemplatesDirectory.empty()) html.TemplatesDirectory = paths.TemplatesDirectory;
  return WithStandardSink(paths, [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return THtmlCommand(knowledge, sink).Run(html);
  });
}

int RunSheetCommand(const TSheetOptions& sheet, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TSheetCommand(knowledge, sink).Run(sheet);
  });
}

int RunFindCommand(const TFindOptions& find, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TFindCommand(knowledge, sink).Run(find);
  });
}

int RunDiffCommand(const TDiffOptions& diff, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TDiffCommand(knowledge, sink).Run(diff);
  });
}

int RunDuplicatesCommand(const TDuplicatesOptions& duplicates, const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TDuplicatesCommand(knowledge, sink).Run(duplicates);
  });
}

int RunExportKnowledgeCommand(const TCliOptions& options) {
  return WithStandardSink(options.Paths(), [&](TKnowledgeFiles& knowledge, TMessageSink& sink) {
    return TExportKnowledgeCommand(knowledge, sink).Run();
  });
}

}  // namespace ps::cli
