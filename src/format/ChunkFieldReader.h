#pragma once
// Reads the fields of a chunk from the chunk's own raw copy, from the first bit after its 24-bit
// header, never past the end of the copy: the chunk's declared length, or less where the file ended
// first. A field that is not there raises ERangeError, is not taken, and is noted as the place
// where reading stopped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "bitstream/BitReader.h"
#include "common/Errors.h"

namespace ps {

class TChunkFieldReader {
public:
  static constexpr int32_t kHeaderBits = 24;

  // bits: the chunk's copy, header included; declaredBits: the header and the declared data.
  TChunkFieldReader(const TBitHose& bits, int32_t declaredBits)
      : FReader(bits, kHeaderBits), FLeft(std::min(bits.Size(), declaredBits) - kHeaderBits),
        FDeclaredEnd(declaredBits) {}

  template <int Width>
  TBitCell Take() {
    if (FLeft < Width) StopAt(Position());
    FLeft -= Width;
    return FReader.Take<Width>();
  }
  // Fields of the widths given, 32 bits in all at most, in one go; where they are not all there,
  // the reading stops at the first that is not.
  template <int... Widths>
  std::array<TBitCell, sizeof...(Widths)> TakeFields() {
    constexpr int kTotal = (Widths + ...);
    static_assert(kTotal <= 32, "one cell at most");
    if (FLeft < kTotal) StopInside({Widths...});
    uint64_t bits = Take<kTotal>();
    std::array<TBitCell, sizeof...(Widths)> fields;
    size_t i = 0;
    int shift = kTotal;
    ((shift -= Widths, fields[i++] = static_cast<TBitCell>((bits >> shift) & ((uint64_t(1) << Widths) - 1))), ...);
    return fields;
  }
  // Up to count fields of Width bits (8 at most) into values, as count calls of Take would, stopping
  // where the chunk ends; gives how many it took. A field that is not there is not noted.
  template <int Width>
  int TakeRun(uint8_t* values, int count) {
    int taken = std::clamp(FLeft / Width, 0, count);
    FReader.TakeRun<Width>(values, taken);
    FLeft -= taken * Width;
    return taken;
  }
  // Ends the reading at the first of the fields of these widths, from here on, that is not there.
  [[noreturn]] void StopInside(std::initializer_list<int> widths) {
    int32_t at = 0;
    for (int width : widths) {
      if (at + width > FLeft) break;
      at += width;
    }
    StopAt(Position() + at);
  }
  // Ends the reading of a chunk that is damaged or cut from fieldStart on.
  [[noreturn]] void StopAt(int32_t fieldStart) {
    FStop = fieldStart;
    throw ERangeError();
  }

  // Positions count bits from the chunk's first header bit.
  int32_t Position() const { return FReader.Position(); }
  // The bits that can still be read.
  int32_t Left() const { return FLeft; }
  // The bits of the declared length not read yet.
  int32_t DeclaredLeft() const { return FDeclaredEnd - Position(); }
  // Where the field that could not be read starts.
  int32_t Stop() const { return FStop; }

private:
  TBitReader FReader;
  int32_t FLeft;
  int32_t FDeclaredEnd;
  int32_t FStop = 0;
};

}  // namespace ps
