#pragma once
// The cells of a bit buffer: the part of a vector the buffer uses, in 16 bytes. Every decoded record
// holds a bit buffer, most of them empty, so its size counts: nine parameter records of a set share
// their cache lines with fewer neighbours. New cells are left unset unless a fill value is given;
// the body's and the chunks' cells are all written straight after.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/RecordPool.h"

namespace ps {

using TBitCell = uint32_t;

class TBitCells {
public:
  TBitCells() = default;
  TBitCells(const TBitCells& other) { assign(other.begin(), other.end()); }
  TBitCells(TBitCells&& other) noexcept
      : FData(std::exchange(other.FData, nullptr)),
        FSize(std::exchange(other.FSize, 0)),
        FCapacity(std::exchange(other.FCapacity, 0)) {}
  TBitCells& operator=(TBitCells other) noexcept {
    std::swap(FData, other.FData);
    std::swap(FSize, other.FSize);
    std::swap(FCapacity, other.FCapacity);
    return *this;
  }
  ~TBitCells() { Free(); }

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  TBitCell* data() { return FData; }
  const TBitCell* data() const { return FData; }
  TBitCell& operator[](size_t i) { return FData[i]; }
  const TBitCell& operator[](size_t i) const { return FData[i]; }
  TBitCell& back() { return FData[FSize - 1]; }
  const TBitCell* begin() const { return FData; }
  const TBitCell* end() const { return FData + FSize; }

  // New cells unset.
  void resize(size_t count) {
    Reserve(count);
    FSize = static_cast<uint32_t>(count);
  }
  void resize(size_t count, TBitCell value) {
    Reserve(count);
    if (count > FSize) std::fill(FData + FSize, FData + count, value);
    FSize = static_cast<uint32_t>(count);
  }
  void assign(const TBitCell* first, const TBitCell* last) {
    size_t count = static_cast<size_t>(last - first);
    Reserve(count);
    std::copy(first, last, FData);
    FSize = static_cast<uint32_t>(count);
  }

  friend bool operator==(const TBitCells& a, const TBitCells& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

private:
  void Reserve(size_t count) {
    if (count > FCapacity) Grow(count);
  }
  // A bit buffer holds at most 2^31 bits, so the cell count always fits 32 bits.
  void Grow(size_t count) {
    size_t capacity = std::max<size_t>(count, 2 * size_t(FCapacity));
    auto* data = static_cast<TBitCell*>(TRecordPool::Allocate(capacity * sizeof(TBitCell)));
    std::copy(FData, FData + FSize, data);
    Free();
    FData = data;
    FCapacity = static_cast<uint32_t>(capacity);
  }

  // The chunks' copies come and go with their records, so their cells come from the same pool.
  void Free() { TRecordPool::Release(FData, size_t(FCapacity) * sizeof(TBitCell)); }

  TBitCell* FData = nullptr;
  uint32_t FSize = 0;
  uint32_t FCapacity = 0;
};

}  // namespace ps
