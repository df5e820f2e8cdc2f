#pragma once
// A run over a library on several threads, as a pipeline of oneTBB. The walk of the paths goes on
// a thread of its own, a few entries ahead (TWalkAhead); the pipeline takes its entries in order a
// few at a time (one filter call at a time), decodes and renders their files on the jobs' threads,
// each file into a result of its own (many batches at once), and hands the results on in file
// order (one filter call at a time, on whichever thread is free), so that the sink gets what one
// job would have written. The entries under way at once are bounded, and with them the memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/LibraryRun.h"
#include "app/RunTally.h"

namespace ps {

class TOrderedRun {
public:
  // The entries under way at most in a run with that many jobs, each with a result of its own.
  static size_t EntriesFor(int jobs);

  // render and emit as TLibraryRun gives them; table, sink, tally, render and emit are borrowed.
  TOrderedRun(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally, int jobs, const TDecodeOptions& options,
              const TLibraryRun::TRender& render, const TLibraryRun::TEmit& emit);
  TOrderedRun(const TOrderedRun&) = delete;
  TOrderedRun& operator=(const TOrderedRun&) = delete;

  // The exit status, as TLibraryRun::Run gives it.
  int Run(const std::vector<std::string>& paths);

private:
  struct TBatch;

  void Render(size_t job, TBatch& batch) const;
  // False once the sink has stopped.
  bool Emit(TBatch& batch);

  const TModuleKnowledgeTable* FKnowledgeTable;
  TMessageSink& FSink;
  TRunTally& FTally;
  const int FJobs;
  const TDecodeOptions FOptions;
  const TLibraryRun::TRender& FRender;
  const TLibraryRun::TEmit& FEmit;
  // Tells this run's decoders from those a thread keeps from runs before.
  const uint64_t FRunNumber;
};

}  // namespace ps
