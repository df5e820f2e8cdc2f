#pragma once
// A growable bit buffer addressed by bit position. Bit p lives in cell p / 32 at bit 31 - p % 32,
// so fields read most significant bit first at any position.
#include <cstddef>
#include <cstdint>

#include "bitstream/BitCells.h"
#include "common/Errors.h"

namespace ps {

class TBitHose {
public:
  // Empty: every record holds one, so creating it costs nothing.
  TBitHose() = default;

  int32_t Size() const { return FSize; }
  int32_t ReadPosition = 0;
  int32_t WritePosition = 0;
  const TBitCells& Cells() const { return FCells; }

  void SetSize(int32_t bits);
  // count bits at position, right-aligned; count 0 gives 0. Raises ERangeError for a negative
  // position or a cell that does not exist; nothing changes then.
  // Inline: every field of every file is read through it.
  TBitCell GetBits(int32_t position, int count) const {
    if (count <= 0) return 0;
    if (count > 32 || position < 0) throw ERangeError();
    size_t cell = static_cast<size_t>(position) / 32;
    int room = 32 - position % 32;
    if (cell >= FCells.size()) throw ERangeError();
    if (count <= room) return (FCells[cell] >> (room - count)) & LowMask(count);
    if (cell + 1 >= FCells.size()) throw ERangeError();
    TBitCell high = FCells[cell] & LowMask(room);
    int rest = count - room;
    return (high << rest) | (FCells[cell + 1] >> (32 - rest));
  }
  void SetBits(int32_t position, int count, TBitCell value);
  void Append(int count, TBitCell value);
  // Appends whole bytes, as Append(8, byte) for each of them.
  void AppendBytes(const uint8_t* bytes, size_t count);
  TBitCell Read(int count) {
    TBitCell value = GetBits(ReadPosition, count);
    if (count > 0) ReadPosition += count;
    return value;
  }
  void Reset();
  void Clear();
  // Copies count bits from start into target positions 0 .. count - 1. When the source runs out,
  // the target keeps the bits copied before the missing one and ERangeError is raised.
  void CopyBitsTo(TBitHose* target, int32_t start, int32_t count) const;
  void CopyBitsFrom(const TBitHose* source, int32_t start, int32_t count);

private:
  static TBitCell LowMask(int count) { return count >= 32 ? ~TBitCell(0) : (TBitCell(1) << count) - 1; }

  TBitCells FCells;
  int32_t FSize = 0;
};

}  // namespace ps
