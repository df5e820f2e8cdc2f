/*
 * Settles which folders a command uses and turns a sink's lines into output and an exit status.
 */
#include "app/cli/CliCommands.h"

#include <iostream>

#include "common/AppEnvironment.h"

namespace ps::cli {

TCommandPaths TCliOptions::Paths() const {
  TCommandPaths paths = TCommandPaths::BesideExecutable();
  if (!InfoDirectory.empty()) paths.InfoDirectory = InfoDirectory;
  return paths;
}

int PrintSink(const TStringsSink& sink, bool reportWanted) {
  if (sink.ShowsReport) {
    std::string text;
    for (const std::string& line : sink.Lines) {
      text += line;
      text += '\n';
    }
    std::cout << text << std::flush;
    return 0;
  }
  // With no report wanted, ordinary messages or none give 0, and a line such as "Exception : x"
  // gives 1.
  bool failed = reportWanted;
  for (const std::string& line : sink.Lines) {
    std::cerr << line << '\n';
    if (line.rfind("Exception : ", 0) == 0) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace ps::cli
