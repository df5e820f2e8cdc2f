#include "common/RecordPool.h"

#include <cstdlib>
#include <utility>

namespace ps {
namespace {

// A stretch starts with its header, on a cache line of its own.
constexpr size_t kFirstBlock = 64;
constexpr size_t kKeptStretches = 16;

}  // namespace

constinit thread_local TRecordPool::TState TRecordPool::tState{};

// At the end of the thread: frees what is empty; a stretch that still holds live blocks is freed
// when its last block is given back.
struct TRecordPool::TThreadEnd {
  ~TThreadEnd() {
    TState& pool = tState;
    pool.ThreadEnded = true;
    while (pool.Kept != nullptr) std::free(std::exchange(pool.Kept, pool.Kept->NextKept));
    if (pool.Current != nullptr && pool.Current->Live == 0) std::free(pool.Current);
    pool.Current = nullptr;
    pool.Top = pool.End = nullptr;
  }
};

char* TRecordPool::FirstBlockOf(TStretch* stretch) { return reinterpret_cast<char*>(stretch) + kFirstBlock; }

// The stretch in use still holds live blocks (an empty one starts again at its beginning), so it
// is left to be kept or freed when its last block goes.
void TRecordPool::StartStretch() {
  TState& pool = tState;
  TStretch* stretch = pool.Kept;
  if (stretch != nullptr) {
    pool.Kept = stretch->NextKept;
    --pool.KeptCount;
  } else {
    if (!pool.ThreadEnded) {
      thread_local TThreadEnd end;
      (void)end;
    }
    stretch = static_cast<TStretch*>(std::aligned_alloc(kStretchSize, kStretchSize));
    if (stretch == nullptr) throw std::bad_alloc();
  }
  stretch->Live = 0;
  pool.Current = stretch;
  pool.Top = FirstBlockOf(stretch);
  pool.End = reinterpret_cast<char*>(stretch) + kStretchSize;
}

void TRecordPool::StretchEmptied(TStretch* stretch) noexcept {
  TState& pool = tState;
  if (stretch != pool.Current) {
    Keep(stretch);
  } else if (!pool.ThreadEnded) {
    pool.Top = FirstBlockOf(stretch);
  } else {
    std::free(stretch);
    pool.Current = nullptr;
    pool.Top = pool.End = nullptr;
  }
}

void TRecordPool::Keep(TStretch* stretch) noexcept {
  TState& pool = tState;
  if (pool.ThreadEnded || pool.KeptCount >= kKeptStretches) {
    std::free(stretch);
    return;
  }
  stretch->NextKept = pool.Kept;
  pool.Kept = stretch;
  ++pool.KeptCount;
}

}  // namespace ps
