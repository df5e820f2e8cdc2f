#pragma once
// The controller assignments chunk (0x60): a count, then per assignment the MIDI control change
// number and the parameter it moves.
#include <cstdint>
#include <vector>

#include "format/DecodedChunk.h"
#include "format/ParamRef.h"

namespace ps {

struct TControllerAssignment {
  uint8_t Controller = 0;  // 7 bits: the control change number
  TParamRef Target;
};

class TControllerAssignments final : public TDecodedChunk {
public:
  struct TFields : TDecodeStatus {
    uint8_t Count = 0;  // 7 bits
    std::vector<TControllerAssignment> Assignments;  // those read, in file order
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TControllerAssignments"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
