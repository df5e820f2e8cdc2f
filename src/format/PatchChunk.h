#pragma once
// The base of every chunk: a 24-bit header (type byte, data length in bytes) and the data.
#include <cstdint>
#include <vector>

#include "format/PatchData.h"

namespace ps {

class TPatchChunk : public TPatchData {
public:
  using TPatchData::TPatchData;

  // Consumes the header and copies the whole chunk (header and data) into Bits.
  bool ReadFromHose(TBitHose& hose) override;
  // With the binary option the header lines and the data separator; nothing otherwise.
  void DumpFields(TDumpContext& out, int level) const override;
  // The data bytes after the three header bytes, as far as the copy holds them.
  std::vector<uint8_t> DataBytes() const;

  uint8_t TypeId = 0;
  uint16_t DataLength = 0;
};

}  // namespace ps
