#include "cli/CliCommands.h"

namespace ps::cli {

int RunHtmlCommand(const THtmlOptions& html, const TCliOptions& options) {
  TCommandPaths paths = options.Paths();
  if (!html.TemplatesDirectory.empty()) paths.TemplatesDirectory = html.TemplatesDirectory;
  TStringsSink sink;
  TCommands commands(sink, paths);
  // Without -o the document goes where the window's button puts it.
  commands.MakeHtml(html.OutputFile.empty() ? commands.InfoFileName("module_table.html") : html.OutputFile);
  return PrintSink(sink, false);
}

}  // namespace ps::cli
