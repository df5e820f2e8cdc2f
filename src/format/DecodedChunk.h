#pragma once
// The base of the small chunks whose fields are read from their raw copy (Bits). Loading takes such
// a chunk as TPatchChunk does and nothing more, so its fields never change how the file is decoded
// or reported, and the commands that do not look at them pay nothing. Decode reads them when asked
// for, into a value of plain fields: a chunk whose fields do not fit its declared length gives what
// it read, marked not decoded, with where it stopped.
#include <cstdint>

#include "format/ChunkFieldReader.h"
#include "format/PatchChunk.h"

namespace ps {

// How the fields of a chunk fit it.
struct TDecodeStatus {
  // Whether every field was read and less than a byte of the declared length is left.
  bool Decoded = false;
  // Counted from the chunk's first header byte: where the field that could not be read starts, or
  // where the unread rest starts; the end of the chunk when it was decoded.
  int32_t StopByte = 0;
};

class TDecodedChunk : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  // How the fields fit, as Decode of the chunk's class tells it along with its fields.
  virtual TDecodeStatus DecodeStatus() const = 0;

protected:
  // Runs read(reader) over the copy, which raises ERangeError where a field is not there or the
  // chunk is damaged, and notes in status how the fields fit.
  template <typename TRead>
  void DecodeWith(TDecodeStatus& status, TRead&& read) const {
    int32_t declaredBits = TChunkFieldReader::kHeaderBits + 8 * int32_t(DataLength);
    TChunkFieldReader reader(Bits(), declaredBits);
    try {
      read(reader);
    } catch (const ERangeError&) {
      status.Decoded = false;
      status.StopByte = reader.Stop() / 8;
      return;
    }
    // Only the padding of the last byte may be left.
    status.Decoded = reader.DeclaredLeft() < 8;
    status.StopByte = (status.Decoded ? declaredBits : reader.Position()) / 8;
  }
};

}  // namespace ps
