/*
 * Hands the paths and the format to a batch, whose result is the exit status.
 */
#include "cli/CliCommands.h"

namespace ps::cli {

int RunStatsCommand(const TStatsOptions& stats, const TCliOptions& options) {
  TStandardBatchOutput output;
  return TBatch(options.Paths(), output).Stats(stats.Paths, stats.Format);
}

}  // namespace ps::cli
