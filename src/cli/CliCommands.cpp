#include "cli/CliCommands.h"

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
    std::cout << sink.Lines.Text() << std::flush;
    return 0;
  }
  bool failed = reportWanted;
  for (std::string_view line : sink.Lines) {
    std::cerr << line << '\n';
    if (line.rfind("Exception : ", 0) == 0) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace ps::cli
