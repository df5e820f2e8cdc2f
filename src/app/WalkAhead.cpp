#include "app/WalkAhead.h"

#include <utility>

namespace ps {

TWalkAhead::TWalkAhead(const std::vector<std::string>& paths, size_t ahead)
    : FPaths(paths), FAhead(ahead), FThread(&TWalkAhead::Walk, this) {}

TWalkAhead::~TWalkAhead() {
  Stop();
  FThread.join();
}

void TWalkAhead::Take(std::vector<TWalkStep>& steps, size_t most) {
  steps.clear();
  std::unique_lock lock(FMutex);
  FFound.wait(lock, [&] { return !FSteps.empty() || FDone || FStopped; });
  if (FStopped) return;
  size_t before = FSteps.size();
  while (!FSteps.empty() && steps.size() < most) {
    steps.push_back(std::move(FSteps.front()));
    FSteps.pop_front();
  }
  // The walk waits for room only when it has filled it, and is woken when half of it is free
  // again rather than for each entry.
  if (before > FAhead / 2 && FSteps.size() <= FAhead / 2) FTaken.notify_one();
}

void TWalkAhead::Stop() {
  {
    std::lock_guard lock(FMutex);
    FStopped = true;
  }
  FTaken.notify_one();
  FFound.notify_one();
}

bool TWalkAhead::Put(TWalkStep step) {
  std::unique_lock lock(FMutex);
  FTaken.wait(lock, [&] { return FSteps.size() < FAhead || FStopped; });
  if (FStopped) return false;
  FSteps.push_back(std::move(step));
  // The taker waits only when there is nothing to take.
  if (FSteps.size() == 1) FFound.notify_one();
  return true;
}

void TWalkAhead::Walk() {
  try {
    WalkPaths();
  } catch (...) {
    Put({TWalkStep::TKind::WalkFailed, {}, 0, std::current_exception()});
  }
  {
    std::lock_guard lock(FMutex);
    FDone = true;
  }
  FFound.notify_one();
}

void TWalkAhead::WalkPaths() {
  bool goOn = true;
  for (size_t pathIndex = 0; pathIndex < FPaths.size() && goOn; ++pathIndex) {
    bool found = false;
    ForEachBatchFile({FPaths[pathIndex]}, [&](const TBatchFile& entry) {
      found = true;
      TWalkStep step{entry.IsFolder ? TWalkStep::TKind::UnreadableFolder : TWalkStep::TKind::File, entry, pathIndex, {}};
      step.Entry.Folder = -1;
      return goOn = Put(std::move(step));
    });
    if (!found && goOn) goOn = Put({TWalkStep::TKind::PathWithoutFiles, {FPaths[pathIndex], {}}, pathIndex, {}});
  }
}

}  // namespace ps
