#include "bitstream/BitHose.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/Errors.h"

namespace ps {
namespace {

// The cell of four bytes in file order, and two cells of eight.
TBitCell BigEndian(TBitCell word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(word);
  return word;
}

uint64_t BigEndian64(uint64_t pair) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(pair);
  return pair;
}

}  // namespace

void TBitHose::SetSize(int32_t bits) {
  if (bits < 0) throw ERangeError();
  FCells.resize((static_cast<size_t>(bits) + 31) / 32, 0);
  FSize = bits;
}

void TBitHose::SetBits(int32_t position, int count, TBitCell value) {
  if (count <= 0) return;
  if (count > 32 || position < 0 || position > INT32_MAX - count) throw ERangeError();
  SetSize(std::max(position + count, FSize));
  value &= LowMask(count);
  size_t cell = static_cast<size_t>(position) / 32;
  int room = 32 - position % 32;
  if (count <= room) {
    int shift = room - count;
    FCells[cell] = (FCells[cell] & ~(LowMask(count) << shift)) | (value << shift);
    return;
  }
  int rest = count - room;
  FCells[cell] = (FCells[cell] & ~LowMask(room)) | (value >> rest);
  int shift = 32 - rest;
  FCells[cell + 1] = (FCells[cell + 1] & ~(LowMask(rest) << shift)) | ((value & LowMask(rest)) << shift);
}

void TBitHose::Append(int count, TBitCell value) {
  SetBits(WritePosition, count, value);
  if (count > 0) WritePosition += count;
}

void TBitHose::AppendBytes(const uint8_t* bytes, size_t count) {
  size_t i = 0;
  // Whole cells at once while the write position is cell-aligned at the end of the cells.
  if (WritePosition % 32 == 0 && static_cast<size_t>(WritePosition / 32) == FCells.size() && count >= 4) {
    size_t cells = count / 4;
    FCells.resize(FCells.size() + cells);
    TBitCell* target = FCells.data() + FCells.size() - cells;
    size_t c = 0;
    for (; c + 2 <= cells; c += 2) {  // two cells per load
      uint64_t pair;
      std::memcpy(&pair, bytes + 4 * c, 8);
      pair = BigEndian64(pair);
      target[c] = static_cast<TBitCell>(pair >> 32);
      target[c + 1] = static_cast<TBitCell>(pair);
    }
    for (; c < cells; ++c) {
      TBitCell word;
      std::memcpy(&word, bytes + 4 * c, 4);
      target[c] = BigEndian(word);
    }
    i = 4 * cells;
    WritePosition += static_cast<int32_t>(cells * 32);
    FSize = std::max(FSize, WritePosition);
  }
  for (; i < count; ++i) Append(8, bytes[i]);
}

void TBitHose::Reset() {
  ReadPosition = 0;
  WritePosition = 0;
}

void TBitHose::Clear() {
  Reset();
  SetSize(0);
}

void TBitHose::CopyBitsTo(TBitHose* target, int32_t start, int32_t count) const {
  if (target == nullptr) return;
  target->SetSize(0);
  target->Reset();
  if (count <= 0) return;
  // The bits that exist from start on: the cell array bounds a read, not Size.
  int64_t available = start < 0 ? 0 : int64_t(FCells.size()) * 32 - start;
  int32_t copied = static_cast<int32_t>(std::clamp<int64_t>(available, 0, count));
  if (copied > 0) {
    // Each target cell is the source cell pair at the bit offset of start; the last source cell
    // has no successor.
    const TBitCell* source = FCells.data() + start / 32;
    size_t sourceCells = FCells.size() - static_cast<size_t>(start / 32);
    int offset = start % 32;
    size_t cellCount = (static_cast<size_t>(copied) + 31) / 32;
    TBitCells& cells = target->FCells;
    if (offset == 0) {
      cells.assign(source, source + cellCount);
    } else {
      cells.resize(cellCount);
      size_t paired = std::min(cellCount, sourceCells - 1);
      for (size_t i = 0; i < paired; ++i) cells[i] = (source[i] << offset) | (source[i + 1] >> (32 - offset));
      for (size_t i = paired; i < cellCount; ++i) cells[i] = source[i] << offset;
    }
    // Bits past the copied ones stay clear, as in a hose written up to there.
    if (int tail = copied % 32; tail != 0) cells.back() &= ~LowMask(32 - tail);
    target->FSize = copied;
  }
  if (copied < count) throw ERangeError();
}

void TBitHose::CopyBitsFrom(const TBitHose* source, int32_t start, int32_t count) {
  if (source != nullptr) source->CopyBitsTo(this, start, count);
}

}  // namespace ps
