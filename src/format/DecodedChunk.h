#pragma once
// The base of the small chunks that are read field by field from their raw copy (Bits) once the
// chunk has been taken. Their fields never change how the file is decoded: a chunk whose fields do
// not fit its declared length keeps what it read, is marked not decoded and tells where it stopped,
// and its ReadFromHose answers as that of TPatchChunk does. Their report is the raw one of
// TPatchChunk.
#include <cstdint>

#include "format/PatchChunk.h"

namespace ps {

class TChunkFieldReader;

class TDecodedChunk : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  // The TPatchChunk step, then the fields from the copy.
  bool ReadFromHose(TBitHose& hose) final;

  // Whether every field was read and less than a byte of the declared length is left.
  bool Decoded = false;
  // Counted from the chunk's first header byte: where the field that could not be read starts, or
  // where the unread rest starts; the end of the chunk when it was decoded.
  int32_t StopByte = 0;

protected:
  // Reads the chunk's own fields in file order; raises ERangeError where a field is not there or
  // the chunk is damaged, keeping the fields read before.
  virtual void ReadFields(TChunkFieldReader& reader) = 0;

private:
  void DecodeFields();
};

}  // namespace ps
