#include "app/cli/CliCommands.h"

#include <iostream>
#include <map>

#include "common/AppEnvironment.h"

namespace ps::cli {

TCommandPaths TCliOptions::Paths() const {
  TCommandPaths paths = TCommandPaths::BesideExecutable();
  if (!InfoDirectory.empty()) paths.InfoDirectory = InfoDirectory;
  return paths;
}

void AddFormatOption(CLI::App& command, TReportFormat& format) {
  static const std::map<std::string, TReportFormat> kFormats = {{"text", TReportFormat::Text},
                                                                {"json", TReportFormat::Json}};
  command.add_option("--format", format, "text (the default) or json")
      ->transform(CLI::CheckedTransformer(kFormats))
      ->option_text("text|json");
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
  bool failed = reportWanted;
  for (const std::string& line : sink.Lines) {
    std::cerr << line << '\n';
    if (line.rfind("Exception : ", 0) == 0) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace ps::cli
