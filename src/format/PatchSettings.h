#pragma once
// The patch settings chunk (0x4D, Location 2): the values of the settings modules (SettingsModules.h)
// in every variation, in the frame of the module parameters chunk: per set its module index and
// parameter count, then per variation record its variation number and the values of 7 bits.
#include <cstdint>
#include <vector>

#include "format/DecodedChunk.h"

namespace ps {

class TPatchSettings final : public TDecodedChunk {
public:
  struct TRecord {
    uint8_t Variation = 0;
    std::vector<uint8_t> Values;  // those read: ParameterCount unless the chunk stopped inside
  };
  struct TSet {
    uint8_t ModuleIndex = 0;
    uint8_t ParameterCount = 0;  // 7 bits
    std::vector<TRecord> Records;  // those whose variation number was read
  };
  struct TFields : TDecodeStatus {
    uint8_t Location = 0;  // 2
    uint8_t SetCount = 0;
    uint8_t VariationCount = 0;  // the records of each set
    std::vector<TSet> Sets;  // those read, in file order

    // The first set of the module index, or none.
    const TSet* FindSet(int moduleIndex) const;
    // The value of the parameter of the settings module in the variation record (its place, 0 for
    // the first); -1 where there is none.
    int Value(int moduleIndex, int param, int record) const;
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TPatchSettings"; }
  TFields Decode() const;
  // The same into fields that held another chunk's, whose lists keep their room.
  void DecodeInto(TFields& fields) const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
