#pragma once
// A short run of small values stored inside its owner: the part of std::vector that the records
// use (size, indexing, resize, iteration, comparison), without a heap block per record as long as
// there are at most InlineCount of them. Capacity is what the record's count field can hold.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "common/Errors.h"
#include "common/RecordPool.h"

namespace ps {

template <typename T, size_t InlineCount, size_t Capacity>
class TInlineValues {
  static_assert(std::is_trivial_v<T>, "the values beyond InlineCount live in raw pool memory");

public:
  using value_type = T;
  using size_type = size_t;
  using iterator = T*;
  using const_iterator = const T*;
  using reference = T&;
  using const_reference = const T&;

  TInlineValues() = default;
  TInlineValues(std::initializer_list<T> values) {
    resize(values.size());
    std::copy(values.begin(), values.end(), begin());
  }
  // Owned by a record that is neither copied nor moved.
  TInlineValues(const TInlineValues&) = delete;
  TInlineValues& operator=(const TInlineValues&) = delete;
  ~TInlineValues() { TRecordPool::Release(FSpill, Capacity * sizeof(T)); }

  static constexpr size_t capacity() { return Capacity; }
  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }

  // New values take value; a count beyond the capacity is an internal error.
  void resize(size_t count, T value = T()) {
    T* values = resize_for_overwrite(std::max<size_t>(count, FSize));
    if (count > FSize) std::fill(values + FSize, values + count, value);
    FSize = static_cast<TCount>(count);
  }
  // The same without filling new values, for a reader that writes every one of them.
  T* resize_for_overwrite(size_t count) {
    if (count > Capacity) throw EAssertionFailed("TInlineValues.resize : count beyond the capacity");
    if (count > InlineCount && !FSpill) {
      FSpill = static_cast<T*>(TRecordPool::Allocate(Capacity * sizeof(T)));
      std::copy(FInline.begin(), FInline.begin() + FSize, FSpill);
    }
    FSize = static_cast<TCount>(count);
    return data();
  }
  void clear() { FSize = 0; }

  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T* data() { return FSpill != nullptr ? FSpill : FInline.data(); }
  const T* data() const { return FSpill != nullptr ? FSpill : FInline.data(); }
  T* begin() { return data(); }
  T* end() { return data() + FSize; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + FSize; }

  friend bool operator==(const TInlineValues& a, const TInlineValues& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

private:
  // All values once there are more than InlineCount: rare, and a record that holds few keeps its
  // values within its own few cache lines.
  T* FSpill = nullptr;
  // The count ahead of the values and as small as the capacity allows, so that a short run shares
  // its cache line with the count.
  using TCount = std::conditional_t<(Capacity < 256), uint8_t, size_t>;
  TCount FSize = 0;
  std::array<T, InlineCount> FInline;
};

}  // namespace ps
