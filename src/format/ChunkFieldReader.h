#pragma once
// Reads the fields of a chunk from the chunk's own raw copy, from the first bit after its 24-bit
// header, never past the end of the copy: the chunk's declared length, or less where the file ended
// first. A field that is not there raises ERangeError, is not taken, and is noted as the place
// where reading stopped.
#include <cstdint>

#include "bitstream/BitReader.h"
#include "common/Errors.h"

namespace ps {

class TChunkFieldReader {
public:
  static constexpr int32_t kHeaderBits = 24;

  // bits: the chunk's copy, header included; declaredBits: the header and the declared data.
  TChunkFieldReader(const TBitHose& bits, int32_t declaredBits)
      : FReader(bits, kHeaderBits), FEnd(bits.Size() < declaredBits ? bits.Size() : declaredBits),
        FDeclaredEnd(declaredBits) {}

  template <int Width>
  TBitCell Take() {
    Need(Width);
    return FReader.Take<Width>();
  }
  TBitCell Take(int width) {
    Need(width);
    return FReader.Take(width);
  }
  // Raises, stopping at the current position, unless bits more bits are there: for a field of
  // several parts that is read whole or not at all.
  void Need(int32_t bits) {
    if (Left() < bits) StopAt(Position());
  }
  // Ends the reading of a chunk that is damaged from fieldStart on.
  [[noreturn]] void StopAt(int32_t fieldStart) {
    FStop = fieldStart;
    throw ERangeError();
  }

  // Positions count bits from the chunk's first header bit.
  int32_t Position() const { return FReader.Position(); }
  // The bits that can still be read.
  int32_t Left() const { return FEnd - Position(); }
  // The bits of the declared length not read yet.
  int32_t DeclaredLeft() const { return FDeclaredEnd - Position(); }
  // Where the field that could not be read starts.
  int32_t Stop() const { return FStop; }

private:
  TBitReader FReader;
  int32_t FEnd;
  int32_t FDeclaredEnd;
  int32_t FStop = 0;
};

}  // namespace ps
