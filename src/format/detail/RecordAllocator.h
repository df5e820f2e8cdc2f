#pragma once
// An allocator over the record pool, for the containers inside decoded records (mode values, the
// slots of the lists): they are filled and freed once per file like the records themselves.
#include <cstddef>
#include <memory>
#include <vector>

#include "common/RecordPool.h"

namespace ps {

template <typename T>
struct TRecordAllocator {
  using value_type = T;

  TRecordAllocator() = default;
  template <typename U>
  TRecordAllocator(const TRecordAllocator<U>&) {}

  T* allocate(size_t count) { return static_cast<T*>(TRecordPool::Allocate(count * sizeof(T))); }
  void deallocate(T* block, size_t count) noexcept { TRecordPool::Release(block, count * sizeof(T)); }

  template <typename U>
  bool operator==(const TRecordAllocator<U>&) const {
    return true;
  }
};

// A vector whose storage comes from the record pool.
template <typename T>
using TRecordVector = std::vector<T, TRecordAllocator<T>>;

}  // namespace ps
