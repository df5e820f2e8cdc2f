#pragma once
// The current note chunk (0x69): a note with its attack and release velocities, a count, then
// count + 1 more records of the same three fields. Most files hold note 64 with velocities 0; the
// records are the notes last played or held (the meaning of the list is not confirmed).
#include <array>
#include <cstdint>
#include <span>

#include "format/DecodedChunk.h"

namespace ps {

struct TNoteRecord {
  uint8_t Note = 0;  // 7 bits each
  uint8_t AttackVelocity = 0;
  uint8_t ReleaseVelocity = 0;
};

class TUnknown1 final : public TDecodedChunk {
public:
  // As many as the 5-bit count can give.
  static constexpr int kMaxLastNotes = 32;

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TUnknown1"; }

  // The records after the count that were read: Count + 1 of them in a whole chunk.
  std::span<const TNoteRecord> LastNotes() const { return std::span(FLastNotes).first(FRead); }

  TNoteRecord Current;
  uint8_t Count = 0;

protected:
  void ReadFields(TChunkFieldReader& reader) override;

private:
  int FRead = 0;
  std::array<TNoteRecord, kMaxLastNotes> FLastNotes{};
};

}  // namespace ps
