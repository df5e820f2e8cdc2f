#include "app/OrderedRun.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <utility>

#include "app/TbbHandOver.h"
#include "app/WalkAhead.h"

namespace ps {
namespace {

using namespace tbb_hand_over;

// Entries under way per job: enough that a job seldom waits while one slow file ahead is finished.
constexpr size_t kEntriesPerJob = 8;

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

struct TOrderedRun::TEntryUnderWay {
  TWalkStep Step;
  // The entry's result, which is its own while it is under way.
  size_t Result = 0;
  bool Ok = false;
  // What the renderer threw, passed on where the entry comes.
  std::exception_ptr Error;
};

size_t TOrderedRun::EntriesFor(int jobs) { return kEntriesPerJob * static_cast<size_t>(std::max(jobs, 1)); }

TOrderedRun::TOrderedRun(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally, int jobs,
                         bool withSlots, const TLibraryRun::TRender& render, const TLibraryRun::TEmit& emit)
    : FKnowledgeTable(table),
      FSink(sink),
      FTally(tally),
      FJobs(std::max(jobs, 1)),
      FWithSlots(withSlots),
      FRender(render),
      FEmit(emit),
      FRunNumber(++gRunsStarted) {}

int TOrderedRun::Run(const std::vector<std::string>& paths) {
  std::vector<TEntryUnderWay> entries(EntriesFor(FJobs));
  for (size_t i = 0; i < entries.size(); ++i) entries[i].Result = i;
  // A place for each job, which the threads that take turns at the job hand on.
  std::vector<char> jobs(static_cast<size_t>(FJobs));
  TWalkAhead walk(paths, entries.size());
  // Entry n of the walk (from 0) is entries[n % size]: with no more entries under way than there
  // are, and handed on in order, the one that was there before has been handed on.
  uint64_t taken = 0;
  bool stopped = false;

  auto take = [&](tbb::flow_control& control) -> TEntryUnderWay* {
    TTurn turn(&walk);
    TWalkStep step = walk.Next();
    if (step.Kind == TWalkStep::TKind::End) {
      control.stop();
      return nullptr;
    }
    TEntryUnderWay& entry = entries[taken++ % entries.size()];
    TTurn held(&entry);
    entry.Step = std::move(step);
    entry.Ok = false;
    entry.Error = nullptr;
    return &entry;
  };
  auto render = [&](TEntryUnderWay* entry) {
    TTurn held(entry);
    // The thread's place in the arena, which no other thread holds at the same time.
    auto job = static_cast<size_t>(tbb::this_task_arena::current_thread_index());
    TTurn turn(&jobs[job]);
    Render(job, *entry);
    return entry;
  };
  auto handOn = [&](TEntryUnderWay* entry) {
    TTurn turn(&FTally);
    TTurn held(entry);
    // Entries that were under way when the sink stopped go unseen.
    if (stopped) return;
    try {
      stopped = !Emit(*entry);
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
    for (const TEntryUnderWay& entry : entries) TakeOver(&entry);
    for (const char& job : jobs) TakeOver(&job);
  };

  // As many threads as jobs, even beyond the cores.
  tbb::global_control threads(tbb::global_control::max_allowed_parallelism, static_cast<size_t>(FJobs));
  tbb::task_arena arena(FJobs);
  try {
    arena.execute([&] {
      tbb::parallel_pipeline(entries.size(),
                             MakeFilter<void, TEntryUnderWay*>(tbb::filter_mode::serial_in_order, take) &
                                 MakeFilter<TEntryUnderWay*, TEntryUnderWay*>(tbb::filter_mode::parallel, render) &
                                 MakeFilter<TEntryUnderWay*, void>(tbb::filter_mode::serial_in_order, handOn));
    });
  } catch (...) {
    takeBack();
    throw;
  }
  takeBack();
  return stopped ? 1 : FTally.Status();
}

void TOrderedRun::Render(size_t job, TEntryUnderWay& entry) const {
  if (entry.Step.Kind != TWalkStep::TKind::File) return;
  try {
    TFileDecoder& decoder = DecoderOfThisThread(FKnowledgeTable, FRunNumber);
    const TDecodedFile& file = decoder.DecodeEntry(entry.Step.Entry, FWithSlots);
    entry.Ok = FRender(job, entry.Result, file, {entry.Step.PathIndex, entry.Step.Entry.PathInLibrary()});
  } catch (...) {
    entry.Error = std::current_exception();
  }
}

bool TOrderedRun::Emit(TEntryUnderWay& entry) {
  if (entry.Error) std::rethrow_exception(entry.Error);
  const TWalkStep& step = entry.Step;
  switch (step.Kind) {
    case TWalkStep::TKind::File:
      FEmit(entry.Result);
      FTally.File(step.Entry.Path, entry.Ok);
      break;
    case TWalkStep::TKind::UnreadableFolder: FTally.UnreadableFolder(step.Entry); break;
    case TWalkStep::TKind::PathWithoutFiles: FTally.PathWithoutFiles(step.Entry.Path); break;
    case TWalkStep::TKind::WalkFailed: std::rethrow_exception(step.Error);
    case TWalkStep::TKind::End: break;
  }
  return !FSink.Stopped();
}

}  // namespace ps
