#pragma once
// Memory for the decoded records. A file decodes into thousands of small objects that all go when
// the next file is loaded; the general heap spends more time on them than the decode itself. The
// pool keeps every block given back on a free list by its size, per thread, so that the next file
// takes the same blocks again. Blocks above a few kilobytes go to the heap as they are; under the
// address sanitizer every block does, so that a use after free is still caught.
#include <cstddef>

namespace ps {

class TRecordPool {
public:
  static void* Allocate(size_t size);
  // size: the size given to Allocate for this block.
  static void Release(void* block, size_t size) noexcept;
};

}  // namespace ps
