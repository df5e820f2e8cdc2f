#pragma once
// Memory for the decoded records. A file decodes into hundreds of small objects that all go when
// the next file is loaded; the general heap spends more time on them than the decode itself, and
// blocks scattered over the heap keep the cache busy. The pool hands out blocks one after the
// other from stretches of 64 KB and counts the live blocks of each stretch: when the last one of
// the stretch in use goes, the next file starts again at its beginning, in memory the cache still
// holds. A stretch that empties otherwise is kept for later (a few of them) or freed, so a block
// that lives long holds on to its own stretch only.
//
// Blocks above a few kilobytes go to the heap as they are; under the address sanitizer every
// block does, so that a use after free is still caught. The pool is per thread: a block is given
// back on the thread that took it, or after that thread has ended.
#include <cstddef>
#include <cstdint>
#include <new>

namespace ps {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecordPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecordPoolOn = false;
#else
inline constexpr bool kRecordPoolOn = true;
#endif
#else
inline constexpr bool kRecordPoolOn = true;
#endif

class TRecordPool {
public:
  // False where every block comes from the heap (the address sanitizer).
  static constexpr bool Pooled = kRecordPoolOn;
  // The largest block that comes from a stretch.
  static constexpr size_t kLargestPooled = 8 * 1024;

  // Inline, as every record and every raw copy comes and goes through them.
  static void* Allocate(size_t size) {
    if (!Pooled || size > kLargestPooled) return ::operator new(size);
    size_t rounded = size == 0 ? kGrain : (size + kGrain - 1) & ~(kGrain - 1);
    TState& pool = tState;
    if (static_cast<size_t>(pool.End - pool.Top) < rounded) StartStretch();
    char* block = pool.Top;
    pool.Top += rounded;
    ++pool.Current->Live;
    return block;
  }
  // size: the size given to Allocate for this block.
  static void Release(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    if (!Pooled || size > kLargestPooled) {
      ::operator delete(block);
      return;
    }
    TStretch* stretch = StretchOf(block);
    if (--stretch->Live == 0) StretchEmptied(stretch);
  }

private:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kStretchSize = 64 * 1024;

  struct TStretch {
    size_t Live;  // blocks handed out and not given back
    TStretch* NextKept;
  };
  // Plain data, so that reaching it costs no check whether it was made yet.
  struct TState {
    TStretch* Current;  // where blocks are handed out; none before the first
    char* Top;
    char* End;
    TStretch* Kept;  // empty stretches for later
    size_t KeptCount;
    bool ThreadEnded;
  };
  struct TThreadEnd;

  // Stretches are aligned to their size, so a block finds its own from its address.
  static TStretch* StretchOf(void* block) {
    return reinterpret_cast<TStretch*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kStretchSize - 1));
  }
  static char* FirstBlockOf(TStretch* stretch);
  // The stretch in use is full: hands out from a kept or a new one.
  static void StartStretch();
  static void StretchEmptied(TStretch* stretch) noexcept;
  static void Keep(TStretch* stretch) noexcept;

  static constinit thread_local TState tState;
};

}  // namespace ps
