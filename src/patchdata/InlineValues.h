#pragma once
// A short run of small values stored inside its owner: the part of std::vector that the records
// use (size, indexing, resize, iteration, comparison), without a heap block per record. Capacity
// is what the record's count field can hold.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "common/Errors.h"

namespace ps {

template <typename T, size_t Capacity>
class TInlineValues {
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

  static constexpr size_t capacity() { return Capacity; }
  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }

  // New values take value; a count beyond the capacity is an internal error.
  void resize(size_t count, T value = T()) {
    if (count > Capacity) throw EAssertionFailed("TInlineValues.resize : count beyond the capacity");
    if (count > FSize) std::fill(FValues.begin() + FSize, FValues.begin() + count, value);
    FSize = static_cast<TCount>(count);
  }
  // The same without filling new values, for a reader that writes every one of them.
  T* resize_for_overwrite(size_t count) {
    if (count > Capacity) throw EAssertionFailed("TInlineValues.resize : count beyond the capacity");
    FSize = static_cast<TCount>(count);
    return FValues.data();
  }
  void clear() { FSize = 0; }

  T& operator[](size_t i) { return FValues[i]; }
  const T& operator[](size_t i) const { return FValues[i]; }
  T* data() { return FValues.data(); }
  const T* data() const { return FValues.data(); }
  T* begin() { return FValues.data(); }
  T* end() { return FValues.data() + FSize; }
  const T* begin() const { return FValues.data(); }
  const T* end() const { return FValues.data() + FSize; }

  friend bool operator==(const TInlineValues& a, const TInlineValues& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

private:
  // The count ahead of the values and as small as the capacity allows, so that a short run shares
  // its first cache line with the count.
  using TCount = std::conditional_t<(Capacity < 256), uint8_t, size_t>;
  TCount FSize = 0;
  std::array<T, Capacity> FValues;
};

}  // namespace ps
