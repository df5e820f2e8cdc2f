/*
 * Lists a body's chunks by hopping from header to header.
 */
#include "format/ChunkWalk.h"

namespace ps {

void WalkChunks(const TBitHose& body, int32_t start, std::vector<TChunkSpan>& chunks) {
  chunks.clear();
  int32_t end = body.Size() - kBodyCrcBits;
  // A chunk of length 0 still moves position by its 24 header bits, so the loop ends. From bit 16,
  // length 2 leads to 16 + 24 + 16 = 56.
  for (int32_t position = start; position < end && position + 24 <= body.Size();) {
    TChunkSpan chunk{position, static_cast<uint8_t>(body.GetBits(position, 8)),
                     static_cast<uint16_t>(body.GetBits(position + 8, 16))};
    chunks.push_back(chunk);
    position = chunk.End();
  }
}

}  // namespace ps
