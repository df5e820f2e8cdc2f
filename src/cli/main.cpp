// The command line: parses the arguments and runs one command. This is the only file that
// includes the argument parser, which is slow to compile.
#include <iostream>
#include <map>

#include <CLI/CLI.hpp>

#include "cli/CliCommands.h"
#include "common/AppEnvironment.h"

namespace {

using namespace ps::cli;

void AddFormatOption(CLI::App& command, ps::TReportFormat& format) {
  static const std::map<std::string, ps::TReportFormat> kFormats = {{"text", ps::TReportFormat::Text},
                                                                    {"json", ps::TReportFormat::Json}};
  command.add_option("--format", format, "text (the default) or json")
      ->transform(CLI::CheckedTransformer(kFormats))
      ->option_text("text|json");
}

void AddDumpCommand(CLI::App& app, ps::TDumpOptions& dump, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("dump", "Print the reports of patch and performance files");
  command->add_flag("--binary", dump.Binary, "Add the raw bits and header of every chunk (text)");
  command->add_flag("--knowledge", dump.Knowledge, "Add what the knowledge files say of every module (text)");
  command->add_flag("--slots", dump.Slots, "Report a performance file slot by slot (text; JSON always does)");
  AddFormatOption(*command, dump.Format);
  command
      ->add_option("PATH", dump.Paths,
                   "Files, and folders searched for *.pch2 and *.prf2 files; one file alone prints the info dump")
      ->required();
  command->callback([d = &dump, o = &options, s = &status] { *s = RunDumpCommand(*d, *o); });
}

void AddStatsCommand(CLI::App& app, ps::TStatsOptions& stats, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("stats", "Summarise a library: file types, failures, module types in use");
  AddFormatOption(*command, stats.Format);
  command->add_option("PATH", stats.Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([st = &stats, o = &options, s = &status] { *s = RunStatsCommand(*st, *o); });
}

void AddHtmlCommand(CLI::App& app, ps::THtmlOptions& html, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("html", "Write the HTML reference of every module type and value type");
  command->add_option("-o,--output", html.OutputFile,
                      "The document to write (default: module_table.html in the info folder)");
  command->add_option("--templates-dir", html.TemplatesDirectory,
                      "Folder of the eleven t_*.html templates (default: the templates folder beside the program)")
      ->check(CLI::ExistingDirectory);
  command->callback([h = &html, o = &options, s = &status] { *s = RunHtmlCommand(*h, *o); });
}

void AddExportKnowledgeCommand(CLI::App& app, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand(
      "export-knowledge", "Read both knowledge files and write module_table.txt back in its canonical layout");
  command->callback([o = &options, s = &status] { *s = RunExportKnowledgeCommand(*o); });
}

}  // namespace

int main(int argc, char** argv) {
  ps::InitApplicationNames();
  CLI::App app{"Patchscope: reports of patch (*.pch2) and performance (*.prf2) files", "patchscope"};
  app.set_version_flag("--version", std::string("patchscope ") + PATCHSCOPE_VERSION);
  app.require_subcommand(1);
  app.fallthrough();  // global options may also follow the subcommand

  TCliOptions options;
  ps::TDumpOptions dump;
  ps::TStatsOptions stats;
  ps::THtmlOptions html;
  int status = 0;
  app.add_option("--info-dir", options.InfoDirectory,
                 "Folder of module_table.txt and param_table.txt (default: the info folder beside the program)")
      ->check(CLI::ExistingDirectory);
  AddDumpCommand(app, dump, options, status);
  AddStatsCommand(app, stats, options, status);
  AddExportKnowledgeCommand(app, options, status);
  AddHtmlCommand(app, html, options, status);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "patchscope: " << e.what() << " (try 'patchscope --help')\n";
    return 2;
  }
  return status;
}
