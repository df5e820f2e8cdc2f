#pragma once
// Reads fields of up to a byte one after the other from cells whose bits the caller knows to be
// stored (TBitHose::Holds), without a check per field: the records with many small fields
// (parameter values, mode values, names) are read through it.
#include <cstdint>

namespace ps {

using TBitCell = uint32_t;

class TBitCursor {
public:
  // cells: the hose's cells; position: a bit position at or above 0.
  TBitCursor(const TBitCell* cells, uint32_t position)
      : FNext(cells + position / 32 + 1),
        FBuffer(uint64_t(cells[position / 32]) << (32 + position % 32)),
        FLeft(32 - position % 32),
        FPosition(position) {}

  // The next Width bits, right-aligned.
  template <int Width>
  uint8_t Take() {
    static_assert(Width >= 1 && Width <= 8, "fields of a byte at most");
    uint8_t value;
    TakeFromBuffer<Width>(&value, 1);
    return value;
  }

  // count fields of Width bits into values, as count calls of Take would. The fields are taken a
  // group of 32 bits or less at a time, at fixed shifts of one buffer; no cell past the last field
  // is touched.
  template <int Width>
  void TakeRun(uint8_t* values, int count) {
    constexpr int kGroup = 32 / Width;
    for (; count >= kGroup; count -= kGroup, values += kGroup) TakeFromBuffer<Width>(values, kGroup);
    if (count > 0) TakeFromBuffer<Width>(values, count);
  }

  uint32_t Position() const { return FPosition; }

private:
  // count fields of Width bits, count * Width <= 32. The bits not yet taken sit at the top of the
  // buffer; the next cell joins below them when fewer than the fields need are left.
  template <int Width>
  void TakeFromBuffer(uint8_t* values, int count) {
    auto bits = static_cast<uint32_t>(count * Width);
    if (FLeft < bits) {
      FBuffer |= uint64_t(*FNext++) << (32 - FLeft);
      FLeft += 32;
    }
    for (int i = 0; i < count; ++i)
      values[i] = static_cast<uint8_t>((FBuffer >> (64 - Width * (i + 1))) & ((1u << Width) - 1));
    FBuffer <<= bits;
    FLeft -= bits;
    FPosition += bits;
  }

  const TBitCell* FNext;
  uint64_t FBuffer;
  uint32_t FLeft;
  uint32_t FPosition;
};

}  // namespace ps
