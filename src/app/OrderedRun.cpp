#include "app/OrderedRun.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <optional>
#include <utility>

#include "app/TbbHandOver.h"
#include "app/WalkAhead.h"

namespace ps {
namespace {

using namespace handover;

// The entries of the walk that go through the pipeline as one item: TBB hands an item from one
// thread to another in about the time a small file takes to decode, so with one file an item the
// jobs would wait for the filters that take one call at a time.
constexpr size_t kEntriesPerBatch = 4;
// Batches under way per job, eight files: enough that a job seldom waits while a slow file ahead
// is finished, and few enough that memory stays that of a few reports per job.
constexpr size_t kBatchesPerJob = 2;

std::atomic<uint64_t> gRunsStarted{0};

// The decoder of the thread for this run. A patch's records come from the pool of the thread that
// decodes into it and go back to that pool (TRecordPool), and TBB's threads outlive the run: so
// each thread keeps its patch for as long as it lives, and a run gives it a decoder of the run's
// knowledge.
TFileDecoder& DecoderOfThisThread(const TModuleKnowledgeTable* table, uint64_t run) {
  struct TThreadDecoder {
    TPatch Patch;
    std::optional<TFileDecoder> Decoder;
    uint64_t Run = 0;
  };
  thread_local TThreadDecoder mine;
  if (mine.Run != run) {
    mine.Decoder.emplace(mine.Patch, table);
    mine.Run = run;
  }
  return *mine.Decoder;
}

}  // namespace

// Entries of the walk in its order, with what their files give.
struct TOrderedRun::TBatch {
  std::vector<TWalkStep> Steps;
  // The result of Steps[i] is FirstResult + i.
  size_t FirstResult = 0;
  std::array<bool, kEntriesPerBatch> Ok{};
  // What a renderer threw, passed on where its file comes; the files after it are left.
  std::exception_ptr Error;
  size_t ErrorAt = 0;
};

size_t TOrderedRun::EntriesFor(int jobs) {
  return kEntriesPerBatch * kBatchesPerJob * static_cast<size_t>(std::max(jobs, 1));
}

TOrderedRun::TOrderedRun(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally, int jobs,
                         const TDecodeOptions& options, const TLibraryRun::TRender& render, const TLibraryRun::TEmit& emit)
    : FKnowledgeTable(table),
      FSink(sink),
      FTally(tally),
      FJobs(std::max(jobs, 1)),
      FOptions(options),
      FRender(render),
      FEmit(emit),
      FRunNumber(++gRunsStarted) {}

int TOrderedRun::Run(const std::vector<std::string>& paths) {
  std::vector<TBatch> batches(kBatchesPerJob * static_cast<size_t>(FJobs));
  for (size_t i = 0; i < batches.size(); ++i) batches[i].FirstResult = i * kEntriesPerBatch;
  // A place for each job, which the threads that take turns at the job hand on.
  std::vector<char> jobs(static_cast<size_t>(FJobs));
  TWalkAhead walk(paths, EntriesFor(FJobs));
  // Batch n (from 0) is batches[n % size]: with no more batches under way than there are, and
  // handed on in order, the one that was there before has been handed on.
  uint64_t taken = 0;
  bool stopped = false;

  auto take = [&](tbb::flow_control& control) -> TBatch* {
    TTurn turn(&walk);
    TBatch& batch = batches[taken % batches.size()];
    TTurn held(&batch);
    walk.Take(batch.Steps, kEntriesPerBatch);
    if (batch.Steps.empty()) {
      control.stop();
      return nullptr;
    }
    ++taken;
    batch.Error = nullptr;
    return &batch;
  };
  auto render = [&](TBatch* batch) {
    TTurn held(batch);
    // The thread's place in the arena, which no other thread holds at the same time.
    auto job = static_cast<size_t>(tbb::this_task_arena::current_thread_index());
    TTurn turn(&jobs[job]);
    Render(job, *batch);
    return batch;
  };
  auto handOn = [&](TBatch* batch) {
    TTurn turn(&FTally);
    TTurn held(batch);
    // Batches that were under way when the sink stopped go unseen.
    if (stopped) return;
    try {
      stopped = !Emit(*batch);
    } catch (...) {
      walk.Stop();
      throw;
    }
    if (stopped) walk.Stop();
  };
  // All the pipeline's threads did is the calling thread's again.
  auto takeBack = [&] {
    TakeOver(&walk);
    TakeOver(&FTally);
    for (const TBatch& batch : batches) TakeOver(&batch);
    for (const char& job : jobs) TakeOver(&job);
  };

  // As many threads as jobs, even beyond the cores.
  tbb::global_control threads(tbb::global_control::max_allowed_parallelism, static_cast<size_t>(FJobs));
  tbb::task_arena arena(FJobs);
  try {
    arena.execute([&] {
      tbb::parallel_pipeline(batches.size(),
                             MakeFilter<void, TBatch*>(tbb::filter_mode::serial_in_order, take) &
                                 MakeFilter<TBatch*, TBatch*>(tbb::filter_mode::parallel, render) &
                                 MakeFilter<TBatch*, void>(tbb::filter_mode::serial_in_order, handOn));
    });
  } catch (...) {
    takeBack();
    throw;
  }
  takeBack();
  return stopped ? 1 : FTally.Status();
}

void TOrderedRun::Render(size_t job, TBatch& batch) const {
  for (size_t i = 0; i < batch.Steps.size(); ++i) {
    const TWalkStep& step = batch.Steps[i];
    if (step.Kind != TWalkStep::TKind::File) continue;
    try {
      TFileDecoder& decoder = DecoderOfThisThread(FKnowledgeTable, FRunNumber);
      const TDecodedFile& file = decoder.DecodeEntry(step.Entry, FOptions);
      batch.Ok[i] = FRender(job, batch.FirstResult + i, file, {step.PathIndex, step.Entry.PathInLibrary()});
    } catch (...) {
      batch.Error = std::current_exception();
      batch.ErrorAt = i;
      return;
    }
  }
}

bool TOrderedRun::Emit(TBatch& batch) {
  for (size_t i = 0; i < batch.Steps.size(); ++i) {
    if (batch.Error && batch.ErrorAt == i) std::rethrow_exception(batch.Error);
    const TWalkStep& step = batch.Steps[i];
    switch (step.Kind) {
      case TWalkStep::TKind::File:
        FEmit(batch.FirstResult + i);
        FTally.File(step.Entry.Path, batch.Ok[i]);
        break;
      case TWalkStep::TKind::UnreadableFolder: FTally.UnreadableFolder(step.Entry); break;
      case TWalkStep::TKind::PathWithoutFiles: FTally.PathWithoutFiles(step.Entry.Path); break;
      case TWalkStep::TKind::WalkFailed: std::rethrow_exception(step.Error);
    }
    if (FSink.Stopped()) return false;
  }
  return true;
}

}  // namespace ps
