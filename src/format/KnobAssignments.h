#pragma once
// The knob assignments of a patch (0x62) and the global knob assignments of a performance (0x5F):
// a knob count (120 in real files: five pages A to E of three rows of eight knobs), then per knob
// whether it is assigned and, if so, the parameter it turns. A global knob names a parameter of one
// slot's patch.
#include <array>
#include <cstdint>
#include <string>

#include "format/DecodedChunk.h"
#include "format/ParamRef.h"

namespace ps {

// "A1-1" for knob 0 to "E3-8" for knob 119: page (k div 24), row, knob in the row; empty for an
// index outside them.
std::string KnobLabel(int knob);

struct TKnob {
  bool Assigned = false;
  TParamRef Target;  // only when assigned, as Flag and Slot
  uint8_t Flag = 0;  // 2 bits: 1 on some parameters of modules with a lamp; its meaning is not known
  uint8_t Slot = 0;  // global knobs only: 0 to 3 for slots A to D
};

class TKnobTable : public TDecodedChunk {
public:
  // The knobs a table holds: those of real files. A chunk that counts more stops at the first knob
  // beyond them.
  static constexpr int kMaxKnobs = 120;

  struct TFields : TDecodeStatus {
    uint16_t KnobCount = 0;
    int KnobsRead = 0;  // whole; the knobs from there on are unassigned
    std::array<TKnob, kMaxKnobs> Knobs{};

    // None for a knob outside those read.
    const TKnob* Knob(int knob) const {
      return knob >= 0 && knob < KnobsRead ? &Knobs[static_cast<size_t>(knob)] : nullptr;
    }
  };
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }

protected:
  TKnobTable(TPatchData* owner, bool withSlot) : TDecodedChunk(owner), FWithSlot(withSlot) {}

private:
  bool FWithSlot;
};

// 0x62
class TKnobAssignments final : public TKnobTable {
public:
  explicit TKnobAssignments(TPatchData* owner) : TKnobTable(owner, false) {}
  std::string_view ClassName() const override { return "TKnobAssignments"; }
};

// 0x5F, the last chunk of a performance: each assigned knob also names its slot.
class TGlobalKnobAssignments final : public TKnobTable {
public:
  explicit TGlobalKnobAssignments(TPatchData* owner) : TKnobTable(owner, true) {}
  std::string_view ClassName() const override { return "TGlobalKnobAssignments"; }
};

}  // namespace ps
