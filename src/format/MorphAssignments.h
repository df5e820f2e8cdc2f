#pragma once
// The morph assignments chunk (0x65): per variation the parameters each of the eight morph groups
// moves, and how far. The last variation's 4 spare bits are not counted by the declared length, so
// they are there only as far as the padding of the last byte reaches.
#include <cstdint>
#include <vector>

#include "format/DecodedChunk.h"
#include "format/ParamRef.h"

namespace ps {

struct TMorphAssignment {
  TParamRef Target;
  uint8_t Morph = 0;  // 4 bits: the morph group, 0 to 7
  int8_t Range = 0;  // -127 to 127: how far the morph moves the parameter from its value
};

struct TMorphVariation {
  uint8_t Variation = 0;  // 4 bits
  uint32_t Reserved1 = 0;  // 24 bits
  uint32_t Reserved2 = 0;  // 24 bits
  uint8_t Reserved3 = 0;
  uint8_t Count = 0;  // the assignments
  std::vector<TMorphAssignment> Assignments;  // those read whole
  uint8_t Spare = 0;  // 4 bits
  bool HasSpare = false;  // false for the last variation when its spare bits are not stored
};

class TUnknown2 final : public TDecodedChunk {
public:
  struct TFields : TDecodeStatus {
    uint8_t VariationCount = 0;  // 9 in real files
    uint8_t MorphCount = 0;  // 4 bits: 8 in real files
    uint32_t Reserved = 0;  // 20 bits
    std::vector<TMorphVariation> Variations;  // those whose head was read, in file order
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TUnknown2"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
