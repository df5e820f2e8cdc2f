#pragma once
// The walk of a command over a library: every file of the paths decoded and handed to the
// command, with a progress line while it runs. With one job the files are decoded one after the
// other on the calling thread; with more, the jobs' threads decode them and the results are handed
// on in file order (TOrderedRun, a pipeline of oneTBB). Memory stays that of a few files per job.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/BatchFiles.h"
#include "format/FileDecoder.h"

namespace ps {

// Reads both knowledge files and the extras for a command over a library; false after writing the
// command's messages and the exception's line. On success the reading's progress lines are
// dropped.
bool LoadLibraryKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const TKnowledgeExtras& extras = {});

// Where a file of a run was found.
struct TLibraryPlace {
  // The index of the PATH it was found in.
  size_t PathIndex;
  // Its path below the folder named, or its name for a file named itself.
  std::string_view PathInLibrary;
};

class TLibraryRun {
public:
  // Each job is a thread with a file open.
  static constexpr int kMaxJobs = 256;

  // table: the module knowledge every file decodes with; borrowed. jobs: the files decoded at once.
  TLibraryRun(const TModuleKnowledgeTable* table, TMessageSink& sink, int jobs = 1)
      : FKnowledgeTable(table), FSink(sink), FJobs(jobs) {}

  // Hands every file of the paths, decoded as options say, to the
  // command in two halves. makeRenderer() is called once per job before the run. A renderer's
  //   bool Render(const TDecodedFile& file, const TLibraryPlace& place, Result& result)
  // makes all the file gives into a result of the file's own, cleared first by its Clear(), and
  // says whether the file went well; with more than one job it runs on one of the jobs' threads, one
  // thread at a time, so it may share with others only what nobody changes. emit(Result&) takes the
  // results one at a time in file order: what is written is the same whatever the number of jobs.
  // With more than one job it runs on whichever of the jobs' threads is free, so the sink, its
  // progress line included, must not be bound to a thread (the command line's writes to its file
  // descriptors; the window runs no library on several jobs). A folder that
  // cannot be read and a path that holds no file get a message line where they come. The run stops
  // where the sink stops taking what is written, and at an exception of either half, which is
  // passed on where the file comes. The exit status: 1 when a file did not go well, a folder could
  // not be read, a path held no file or the sink stopped.
  template <typename Result, typename MakeRenderer, typename Emit>
  int Run(const std::vector<std::string>& paths, const TDecodeOptions& options, MakeRenderer makeRenderer, Emit emit);

  // Of the last run: the files, and those that did not go well.
  int Files() const { return FFiles; }
  int Failed() const { return FFailed; }

  // The halves by number: the job that renders, the result it renders into.
  using TRender = std::function<bool(size_t job, size_t result, const TDecodedFile& file, const TLibraryPlace& place)>;
  using TEmit = std::function<void(size_t result)>;

  // The results a run over the paths keeps, one for each file under way.
  size_t ResultsFor(const std::vector<std::string>& paths) const { return ResultsFor(JobsFor(paths)); }

private:
  static size_t ResultsFor(int jobs);
  // The jobs a run over the paths takes: standard input read twice is read in turn.
  int JobsFor(const std::vector<std::string>& paths) const;
  int RunJobs(const std::vector<std::string>& paths, const TDecodeOptions& options, int jobs, const TRender& render,
              const TEmit& emit);

  const TModuleKnowledgeTable* FKnowledgeTable;
  TMessageSink& FSink;
  int FJobs;
  int FFiles = 0;
  int FFailed = 0;
};

template <typename Result, typename MakeRenderer, typename Emit>
int TLibraryRun::Run(const std::vector<std::string>& paths, const TDecodeOptions& options, MakeRenderer makeRenderer,
                     Emit emit) {
  using TRenderer = decltype(makeRenderer());
  int jobs = JobsFor(paths);
  std::vector<std::unique_ptr<TRenderer>> renderers;
  // Made in place: a renderer need not be movable.
  for (int job = 0; job < jobs; ++job) renderers.emplace_back(new TRenderer(makeRenderer()));
  std::vector<Result> results(ResultsFor(jobs));
  return RunJobs(
      paths, options, jobs,
      [&](size_t job, size_t result, const TDecodedFile& file, const TLibraryPlace& place) {
        results[result].Clear();
        return renderers[job]->Render(file, place, results[result]);
      },
      [&](size_t result) { emit(results[result]); });
}

}  // namespace ps
