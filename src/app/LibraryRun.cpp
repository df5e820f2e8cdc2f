/*
 * Loads the knowledge for a library command and runs the command's two halves, render and emit,
 * over the files of its paths. One job is served by a plain loop on the calling thread, more by
 * TOrderedRun; both report to the same kind of tally, from which the status and the counts are
 * taken.
 */
#include "app/LibraryRun.h"

#include <algorithm>
#include <exception>

#include "app/OrderedRun.h"
#include "app/RunTally.h"

namespace ps {
namespace {

// The files one after the other, each decoded, rendered and handed on before the next is looked for.
int RunOneJob(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally,
              const std::vector<std::string>& paths, const TDecodeOptions& options, const TLibraryRun::TRender& render,
              const TLibraryRun::TEmit& emit) {
  TPatch patch;
  TFileDecoder decoder(patch, table);
  size_t pathIndex = 0;
  auto take = [&](const TBatchFile& entry) {
    if (entry.IsFolder) {
      tally.UnreadableFolder(entry);
      return !sink.Stopped();
    }
    // Job and result are both 0 here, so emit has to be done with the result before the next file
    // is rendered into it.
    bool ok = render(0, 0, decoder.DecodeEntry(entry, options), {pathIndex, entry.PathInLibrary()});
    emit(0);
    tally.File(entry.Path, ok);
    return !sink.Stopped();
  };
  for (; pathIndex < paths.size(); ++pathIndex) {
    int entriesBefore = tally.Entries();
    ForEachBatchFile({paths[pathIndex]}, take);
    // The return value of take goes to the walk of one path only, so the loop over the paths has
    // to ask the sink itself.
    if (sink.Stopped()) return 1;
    // An unreadable folder has had its message already.
    if (tally.Entries() == entriesBefore) tally.PathWithoutFiles(paths[pathIndex]);
  }
  return tally.Status();
}

}  // namespace

bool LoadLibraryKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const TKnowledgeExtras& extras) {
  try {
    knowledge.Load(sink);
    knowledge.LoadExtras(sink, extras);
    sink.ClearMessages();
    return true;
  } catch (const std::exception& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    return false;
  }
}

int TLibraryRun::JobsFor(const std::vector<std::string>& paths) const {
  if (std::count(paths.begin(), paths.end(), std::string(kStandardInput)) > 1) return 1;
  // A job number of 0 or below gives 1, and 1000 gives 256.
  return std::clamp(FJobs, 1, kMaxJobs);
}

size_t TLibraryRun::ResultsFor(int jobs) { return jobs == 1 ? 1 : TOrderedRun::EntriesFor(jobs); }

// jobs must be the number the results were sized for, since emit and render index them unchecked.
int TLibraryRun::RunJobs(const std::vector<std::string>& paths, const TDecodeOptions& options, int jobs, const TRender& render,
                         const TEmit& emit) {
  TRunTally tally(FSink);
  int status = jobs == 1 ? RunOneJob(FKnowledgeTable, FSink, tally, paths, options, render, emit)
                         : TOrderedRun(FKnowledgeTable, FSink, tally, jobs, options, render, emit).Run(paths);
  // Reached only on a normal return: after an exception the counts are still those of the run
  // before.
  FFiles = tally.Files();
  FFailed = tally.Failed();
  return status;
}

}  // namespace ps
