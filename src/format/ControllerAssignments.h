#pragma once
// The controller assignments chunk (0x60): a count, then per assignment the MIDI control change
// number and the parameter it moves.
#include <array>
#include <cstdint>
#include <span>

#include "format/DecodedChunk.h"
#include "format/ParamRef.h"

namespace ps {

struct TControllerAssignment {
  uint8_t Controller = 0;  // 7 bits: the control change number
  TParamRef Target;
};

class TControllerAssignments final : public TDecodedChunk {
public:
  // As many as the 7-bit count can give.
  static constexpr int kMaxAssignments = 127;

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TControllerAssignments"; }

  // The assignments read, in file order.
  std::span<const TControllerAssignment> Assignments() const { return std::span(FAssignments).first(FRead); }

  uint8_t Count = 0;

protected:
  void ReadFields(TChunkFieldReader& reader) override;

private:
  int FRead = 0;
  std::array<TControllerAssignment, kMaxAssignments> FAssignments{};
};

}  // namespace ps
