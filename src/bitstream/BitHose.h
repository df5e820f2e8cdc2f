#pragma once
// A growable bit buffer addressed by bit position. Bit p lives in cell p / 32 at bit 31 - p % 32,
// so fields read most significant bit first at any position.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ps {

using TBitCell = uint32_t;

class TBitHose {
public:
  TBitHose() { Clear(); }

  int32_t Size() const { return FSize; }
  int32_t ReadPosition = 0;
  int32_t WritePosition = 0;
  const std::vector<TBitCell>& Cells() const { return FCells; }

  void SetSize(int32_t bits);
  // count bits at position, right-aligned; count 0 gives 0. Raises ERangeError for a negative
  // position or a cell that does not exist; nothing changes then.
  TBitCell GetBits(int32_t position, int count) const;
  void SetBits(int32_t position, int count, TBitCell value);
  void Append(int count, TBitCell value);
  // Appends whole bytes, as Append(8, byte) for each of them.
  void AppendBytes(const uint8_t* bytes, size_t count);
  TBitCell Read(int count);
  void Reset();
  void Clear();
  // Copies count bits from start into target positions 0 .. count - 1. When the source runs out,
  // the target keeps the bits copied before the missing one and ERangeError is raised.
  void CopyBitsTo(TBitHose* target, int32_t start, int32_t count) const;
  void CopyBitsFrom(const TBitHose* source, int32_t start, int32_t count);

private:
  std::vector<TBitCell> FCells;
  int32_t FSize = 0;
};

}  // namespace ps
