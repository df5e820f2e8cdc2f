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

  static void* Allocate(size_t size);
  // size: the size given to Allocate for this block.
  static void Release(void* block, size_t size) noexcept;
};

}  // namespace ps
