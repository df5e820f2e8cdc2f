#pragma once
// The current note chunk (0x69): a note with its attack and release velocities, a count, then
// count + 1 more records of the same three fields. Most files hold note 64 with velocities 0; the
// records are the notes last played or held (the meaning of the list is not confirmed).
#include <cstdint>
#include <vector>

#include "format/DecodedChunk.h"

namespace ps {

struct TNoteRecord {
  uint8_t Note = 0;  // 7 bits each
  uint8_t AttackVelocity = 0;
  uint8_t ReleaseVelocity = 0;
};

class TUnknown1 final : public TDecodedChunk {
public:
  struct TFields : TDecodeStatus {
    TNoteRecord Current;
    uint8_t Count = 0;  // 5 bits
    std::vector<TNoteRecord> LastNotes;  // those read whole: Count + 1 in a whole chunk
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TUnknown1"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
