/*
 * Loads the knowledge, then has the library run decode the paths. Each file is counted into a
 * TFileStats of its own and added to one TLibraryStats, which is written as text or JSON after the
 * run.
 */
#include "app/StatsCommand.h"

#include "app/LibraryRun.h"
#include "report/stats/LibraryStats.h"

namespace ps {
namespace {

struct TFileCounter {
  bool Render(const TDecodedFile& file, const TLibraryPlace&, TFileStats& out) const {
    out.Count(file);
    return out.Loaded;
  }
};

}  // namespace

int TStatsCommand::Run(const TStatsOptions& options) {
  // Without the knowledge there is no summary at all, since the totals and the run both need its
  // module table.
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 1;
  TLibraryStats stats(FKnowledge.ModuleTable());
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink, options.Jobs)
                   .Run<TFileStats>(
                       options.Paths, {.WithSlots = true}, [] { return TFileCounter(); },
                       [&](const TFileStats& file) { stats.Add(file); });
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
