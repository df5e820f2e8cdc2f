#pragma once
// Reads the fields of a record one after the other from a hose's read position, most significant
// bit first. Every record reads its fields through it: a field that is not stored raises
// ERangeError and is not taken, as with TBitHose::Read, and when the reader goes the hose's read
// position stands after the last field taken.
//
// The fields come from a 64-bit buffer that takes a cell at a time, so the stored cells are checked
// only when one joins the buffer, not for every field.
#include <algorithm>
#include <cstdint>

#include "bitstream/BitHose.h"
#include "common/Errors.h"

namespace ps {

class TBitReader {
public:
  explicit TBitReader(TBitHose& hose) : TBitReader(static_cast<const TBitHose&>(hose), hose.ReadPosition) {
    FHose = &hose;
  }
  // From position of a hose that stays as it is: its read position does not follow the reader.
  TBitReader(const TBitHose& hose, int32_t position) {
    const TBitCells& cells = hose.Cells();
    FFirst = cells.data();
    FNext = FEnd = cells.data() + cells.size();
    if (position >= 0 && static_cast<size_t>(position) / 32 < cells.size()) {
      const TBitCell* cell = cells.data() + position / 32;
      FBuffer = uint64_t(*cell) << (32 + position % 32);
      FLeft = 32 - position % 32;
      FNext = cell + 1;
    }
    // Where nothing can be read, the position stays what it was.
    FOffset = position - Taken();
  }
  ~TBitReader() {
    if (FHose != nullptr) FHose->ReadPosition = Position();
  }
  TBitReader(const TBitReader&) = delete;
  TBitReader& operator=(const TBitReader&) = delete;

  // The next Width bits, right-aligned.
  template <int Width>
  TBitCell Take() {
    static_assert(Width >= 1 && Width <= 32, "a field of one cell at most");
    if (!Fill(Width)) throw ERangeError();
    auto value = static_cast<TBitCell>(FBuffer >> (64 - Width));
    FBuffer <<= Width;
    FLeft -= Width;
    return value;
  }

  // The next width bits (1 to 32), for fields whose width a table gives.
  TBitCell Take(int width) {
    if (width < 1 || width > 32) throw EAssertionFailed("TBitReader.Take : width out of bounds");
    auto bits = static_cast<uint32_t>(width);
    if (!Fill(bits)) throw ERangeError();
    auto value = static_cast<TBitCell>(FBuffer >> (64 - bits));
    FBuffer <<= bits;
    FLeft -= bits;
    return value;
  }

  // The next Width bits without taking them.
  template <int Width>
  TBitCell Peek() {
    static_assert(Width >= 1 && Width <= 32, "a field of one cell at most");
    if (!Fill(Width)) throw ERangeError();
    return static_cast<TBitCell>(FBuffer >> (64 - Width));
  }

  // Up to count fields of Width bits into values, as count calls of Take would, stopping where the
  // stored cells end; gives how many it took.
  template <int Width>
  int TakeRun(uint8_t* values, int count) {
    TBuffer buffer = Buffer();
    int taken = buffer.template TakeRun<Width>(values, count);
    Keep(buffer);
    return taken;
  }
  // A field of HeadWidth bits into head, then the run as TakeRun takes it: the way of records that
  // come by the thousand. Raises ERangeError, taking nothing, when the head is not stored.
  template <int HeadWidth, int Width>
  int TakeHeadedRun(uint8_t& head, uint8_t* values, int count) {
    static_assert(HeadWidth >= 1 && HeadWidth <= 8, "a head of a byte at most");
    TBuffer buffer = Buffer();
    if (!buffer.template TakeGroup<HeadWidth>(&head, 1)) throw ERangeError();
    int taken = buffer.template TakeRun<Width>(values, count);
    Keep(buffer);
    return taken;
  }

  int32_t Position() const { return FOffset + Taken(); }

private:
  // The reader's state in a local copy, for the runs: the stores into values could alias the
  // reader's own fields.
  struct TBuffer {
    uint64_t Bits;
    uint32_t Left;
    const TBitCell* Next;
    const TBitCell* End;

    // The fields go a group of up to 32 bits at a time, at fixed shifts of the buffer.
    template <int Width>
    int TakeRun(uint8_t* values, int count) {
      static_assert(Width >= 1 && Width <= 8, "fields of a byte at most");
      constexpr int kGroup = 32 / Width;
      // Where the cells end inside the run, the fields stored before that; then no cell needs a check.
      int64_t stored = (int64_t(Left) + 32 * (End - Next)) / Width;
      if (count > stored) count = static_cast<int>(stored);
      int taken = 0;
      for (; taken + kGroup <= count; taken += kGroup) TakeStoredGroup<Width>(values + taken, kGroup);
      if (taken < count) TakeStoredGroup<Width>(values + taken, count - taken);
      return count;
    }

    // count fields of Width bits, count * Width <= 32, after taking the next cell where fewer bits
    // are left; false, with nothing taken, when that cell is not stored.
    template <int Width>
    bool TakeGroup(uint8_t* values, int count) {
      if (Left < static_cast<uint32_t>(count * Width) && Next == End) return false;
      TakeStoredGroup<Width>(values, count);
      return true;
    }
    // The same for fields known to be stored.
    template <int Width>
    void TakeStoredGroup(uint8_t* values, int count) {
      auto bits = static_cast<uint32_t>(count * Width);
      if (Left < bits) {
        Bits |= uint64_t(*Next++) << (32 - Left);
        Left += 32;
      }
      for (int i = 0; i < count; ++i)
        values[i] = static_cast<uint8_t>((Bits >> (64 - Width * (i + 1))) & ((1u << Width) - 1));
      Bits <<= bits;
      Left -= bits;
    }
  };

  TBuffer Buffer() const { return {FBuffer, FLeft, FNext, FEnd}; }
  void Keep(const TBuffer& buffer) {
    FBuffer = buffer.Bits;
    FLeft = buffer.Left;
    FNext = buffer.Next;
  }

  // The bits that left the buffer since the first cell.
  int32_t Taken() const { return static_cast<int32_t>(32 * (FNext - FFirst)) - static_cast<int32_t>(FLeft); }

  // Whether bits more bits are in the buffer, after taking the next cell where needed.
  bool Fill(uint32_t bits) {
    if (FLeft >= bits) return true;
    if (FNext == FEnd) return false;
    FBuffer |= uint64_t(*FNext++) << (32 - FLeft);
    FLeft += 32;
    return true;
  }

  TBitHose* FHose = nullptr;
  int32_t FOffset;
  const TBitCell* FFirst;
  const TBitCell* FNext;
  const TBitCell* FEnd;
  uint64_t FBuffer = 0;
  uint32_t FLeft = 0;
};

}  // namespace ps
