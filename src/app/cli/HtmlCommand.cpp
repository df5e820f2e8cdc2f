/*
 * Registers the html subcommand, whose callback works out the folders and the target file, has
 * TCommands write the document and stores the status that the sink's lines give.
 */
#include "app/cli/CliCommands.h"

namespace ps::cli {
namespace {

struct THtmlOptions {
  std::string OutputFile;
  std::string TemplatesDirectory;
};

int RunHtml(const THtmlOptions& html, const TCliOptions& options) {
  TCommandPaths paths = options.Paths();
  // Only a folder given on the command line replaces the default one.
  if (!html.TemplatesDirectory.empty()) paths.TemplatesDirectory = html.TemplatesDirectory;
  TStringsSink sink;
  TCommands commands(sink, paths);
  // Without -o the document goes where the window's button puts it.
  commands.MakeHtml(html.OutputFile.empty() ? commands.InfoFileName("module_table.html") : html.OutputFile);
  // The document goes to a file, so a sink without a report is no failure here.
  return PrintSink(sink, false);
}

}  // namespace

void AddHtmlCommand(CLI::App& app, TCliOptions& options) {
  // Held by the callback as well, so that the option targets outlive this function.
  auto html = std::make_shared<THtmlOptions>();
  CLI::App* command = app.add_subcommand("html", "Write the HTML reference of every module type and value type");
  command->add_option("-o,--output", html->OutputFile,
                      "The document to write (default: module_table.html in the info folder)");
  command->add_option("--templates-dir", html->TemplatesDirectory,
                      "Folder of the eleven t_*.html templates (default: the templates folder beside the program)")
      ->check(CLI::ExistingDirectory);
  command->callback([html, &options] { options.ExitStatus = RunHtml(*html, options); });
}

}  // namespace ps::cli
