/*
 * Copies and moves line lists by carrying FData and FEnds over together, and enlarges the buffer.
 */
#include "common/Strings.h"

#include <algorithm>
#include <utility>

namespace ps {

TStrings& TStrings::operator=(const TStrings& other) {
  if (this == &other) return *this;
  clear();
  Append(other);
  return *this;
}

TStrings& TStrings::operator=(TStrings&& other) noexcept {
  FData = std::move(other.FData);
  FSize = std::exchange(other.FSize, 0);
  FCapacity = std::exchange(other.FCapacity, 0);
  FEnds = std::move(other.FEnds);
  other.FEnds.clear();
  return *this;
}

void TStrings::Grow(size_t more) {
  size_t capacity = std::max({FCapacity * 2, FSize + more, size_t(4096)});
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  // The whole capacity is copied, not just FSize, because a writer using Room may have pending
  // bytes behind the size.
  if (FCapacity > 0) std::memcpy(data.get(), FData.get(), FCapacity);
  FData = std::move(data);
  FCapacity = capacity;
}

}  // namespace ps
