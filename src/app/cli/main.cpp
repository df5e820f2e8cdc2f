/*
 * Builds the command line, lets each subcommand register itself, and parses; the chosen
 * subcommand's callback does its work inside the parse and leaves its status in the shared
 * options.
 */
#include <iostream>

#include "app/cli/CliCommands.h"
#include "common/AppEnvironment.h"

int main(int argc, char** argv) {
  ps::InitApplicationNames();
  CLI::App app{"Patchscope: reports of patch (*.pch2) and performance (*.prf2) files", "patchscope"};
  app.set_version_flag("--version", std::string("patchscope ") + PATCHSCOPE_VERSION);
  app.require_subcommand(1);
  app.fallthrough();  // global options may also follow the subcommand

  // Declared before the parse because the callbacks hold a reference to it.
  ps::cli::TCliOptions options;
  app.add_option("--info-dir", options.InfoDirectory,
                 "Folder of module_table.txt and param_table.txt (default: the info folder beside the program)")
      ->check(CLI::ExistingDirectory);
  ps::cli::AddDumpCommand(app, options);
  ps::cli::AddStatsCommand(app, options);
  ps::cli::AddExportKnowledgeCommand(app, options);
  ps::cli::AddHtmlCommand(app, options);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests are parse errors too, so they are caught before the general
    // handler, which would end them with status 2.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "patchscope: " << e.what() << " (try 'patchscope --help')\n";
    return 2;
  }
  return options.ExitStatus;
}
