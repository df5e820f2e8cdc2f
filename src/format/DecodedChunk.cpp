/*
 * Reads the chunk as its base does and then its fields; a misfit is noted in Decoded and StopByte
 * and leaves the returned result unchanged.
 */
#include "format/DecodedChunk.h"

#include "format/ChunkFieldReader.h"

namespace ps {

bool TDecodedChunk::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  DecodeFields();
  return result;
}

void TDecodedChunk::DecodeFields() {
  int32_t declaredBits = TChunkFieldReader::kHeaderBits + 8 * int32_t(DataLength);
  TChunkFieldReader reader(Bits(), declaredBits);
  try {
    ReadFields(reader);
  } catch (const ERangeError&) {
    Decoded = false;
    // Rounded down to a whole byte: a stop at bit 45 gives byte 5.
    StopByte = reader.Stop() / 8;
    return;
  }
  // Only the padding of the last byte may be left.
  Decoded = reader.DeclaredLeft() < 8;
  StopByte = (Decoded ? declaredBits : reader.Position()) / 8;
}

}  // namespace ps
