#pragma once
// The walk of a library's paths on a thread of its own, a bounded number of entries ahead of the
// run that takes them, so that the run takes them one after the other as they come.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "format/BatchFiles.h"

namespace ps {

// What the walk found, in its order.
struct TWalkStep {
  enum class TKind { File, UnreadableFolder, PathWithoutFiles, WalkFailed };
  TKind Kind = TKind::File;
  // A file is opened by its path: the folder the search had open is closed by the time it is read.
  TBatchFile Entry;
  size_t PathIndex = 0;
  // Why the walk failed.
  std::exception_ptr Error;
};

class TWalkAhead {
public:
  // paths: borrowed. ahead: the entries found and not taken at most.
  TWalkAhead(const std::vector<std::string>& paths, size_t ahead);
  // Stops the walk and waits for it.
  ~TWalkAhead();
  TWalkAhead(const TWalkAhead&) = delete;
  TWalkAhead& operator=(const TWalkAhead&) = delete;

  // Moves the next entries into steps, emptied first: at least one, waiting for it where needed, and
  // at most `most` of those found; none after the last and once stopped.
  void Take(std::vector<TWalkStep>& steps, size_t most);
  // Ends the walk at its next entry; what it found is dropped.
  void Stop();

private:
  void Walk();
  void WalkPaths();
  // False once stopped.
  bool Put(TWalkStep step);

  const std::vector<std::string>& FPaths;
  const size_t FAhead;
  std::mutex FMutex;
  std::condition_variable FFound;
  std::condition_variable FTaken;
  std::deque<TWalkStep> FSteps;
  bool FDone = false;
  bool FStopped = false;
  // Started last, when all the above is ready.
  std::thread FThread;
};

}  // namespace ps
