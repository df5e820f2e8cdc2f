#pragma once
// The chunks of a file's body in file order, found by their declared lengths, whether or not they
// are decoded.
#include <cstdint>
#include <vector>

#include "bitstream/BitHose.h"

namespace ps {

struct TChunkSpan {
  int32_t Position = 0;  // bit position of the chunk header in the body
  uint8_t Type = 0;
  uint16_t Length = 0;   // declared data length in bytes

  int32_t End() const { return Position + 24 + 8 * int32_t(Length); }
  int32_t DataStart() const { return Position + 24; }
};

// Bits at the end of a body that hold its CRC.
constexpr int32_t kBodyCrcBits = 16;
// Bits at the start of a body that hold its version and patch type.
constexpr int32_t kBodyHeadBits = 16;

// Replaces chunks by the chunks from the one at start up to the CRC. The last chunk may run past
// the CRC; a header that does not fit into the body ends the list.
void WalkChunks(const TBitHose& body, int32_t start, std::vector<TChunkSpan>& chunks);

}  // namespace ps
