#include "app/StatsCommand.h"

#include "app/LibraryRun.h"
#include "report/stats/LibraryStats.h"

namespace ps {

int TStatsCommand::Run(const TStatsOptions& options) {
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 1;
  TLibraryStats stats(FKnowledge.ModuleTable());
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink).Run(options.Paths, true, [&](const TDecodedFile& file, std::string_view) {
    stats.Add(file);
    return static_cast<bool>(file.Result);
  });
  if (options.Format == TReportFormat::Json) {
    TJsonWriter json;
    stats.WriteJson(json);
    json.EndLine();
    FSink.WriteReport(json.Text());
  } else {
    TStrings lines;
    stats.WriteText(lines);
    FSink.WriteReportLines(lines);
  }
  return status;
}

}  // namespace ps
