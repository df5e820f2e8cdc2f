#include "common/RecordPool.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace ps {
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kStretchSize = 64 * 1024;
// A stretch starts with its header, on a cache line of its own.
constexpr size_t kFirstBlock = 64;
constexpr size_t kKeptStretches = 16;

struct TStretch {
  size_t Live;  // blocks handed out and not given back
  TStretch* NextKept;
};

// Plain data, so that reaching it costs no check whether it was made yet.
struct TPoolState {
  TStretch* Current;  // where blocks are handed out; none before the first
  char* Top;
  char* End;
  TStretch* Kept;  // empty stretches for later
  size_t KeptCount;
  bool ThreadEnded;
};
constinit thread_local TPoolState tPool{};

// Stretches are aligned to their size, so a block finds its own from its address.
TStretch* StretchOf(void* block) {
  return reinterpret_cast<TStretch*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kStretchSize - 1));
}

char* FirstBlockOf(TStretch* stretch) { return reinterpret_cast<char*>(stretch) + kFirstBlock; }

// At the end of the thread: frees what is empty; a stretch that still holds live blocks is freed
// when its last block is given back.
struct TThreadEnd {
  ~TThreadEnd() {
    TPoolState& pool = tPool;
    pool.ThreadEnded = true;
    while (pool.Kept != nullptr) std::free(std::exchange(pool.Kept, pool.Kept->NextKept));
    if (pool.Current != nullptr && pool.Current->Live == 0) std::free(pool.Current);
    pool.Current = nullptr;
    pool.Top = pool.End = nullptr;
  }
};

void Keep(TPoolState& pool, TStretch* stretch) {
  if (pool.ThreadEnded || pool.KeptCount >= kKeptStretches) {
    std::free(stretch);
    return;
  }
  stretch->NextKept = pool.Kept;
  pool.Kept = stretch;
  ++pool.KeptCount;
}

// The stretch in use is full. It still holds live blocks (an empty one starts again at its
// beginning), so it is left to be kept or freed when its last block goes.
[[gnu::noinline]] void StartStretch(TPoolState& pool) {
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

}  // namespace

void* TRecordPool::Allocate(size_t size) {
  if (!Pooled || size > kLargestPooled) return ::operator new(size);
  size_t rounded = size == 0 ? kGrain : (size + kGrain - 1) & ~(kGrain - 1);
  TPoolState& pool = tPool;
  if (static_cast<size_t>(pool.End - pool.Top) < rounded) StartStretch(pool);
  char* block = pool.Top;
  pool.Top += rounded;
  ++pool.Current->Live;
  return block;
}

void TRecordPool::Release(void* block, size_t size) noexcept {
  if (block == nullptr) return;
  if (!Pooled || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  TStretch* stretch = StretchOf(block);
  if (--stretch->Live != 0) return;
  TPoolState& pool = tPool;
  if (stretch != pool.Current) {
    Keep(pool, stretch);
  } else if (!pool.ThreadEnded) {
    pool.Top = FirstBlockOf(stretch);
  } else {
    std::free(stretch);
    pool.Current = nullptr;
    pool.Top = pool.End = nullptr;
  }
}

}  // namespace ps
