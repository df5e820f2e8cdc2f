#pragma once
// The small chunks of two patches compared by what they hold rather than by their bytes: the patch
// settings value by value, the knobs, controllers, morphs and labels by the parameters they name,
// the current note. Chunks of the same bytes are the same; an absent chunk holds nothing; a chunk
// that one side did not read to its end is marked not decoded and not compared.
#include <array>

#include "format/KnobAssignments.h"
#include "knowledge/DisplayTexts.h"
#include "report/diff/DiffCollector.h"

namespace ps {

// The patches whose parameters the knobs of a table name: a patch's own knobs name its parameters,
// a performance's global knobs those of their slot's patch.
struct TKnobPatches {
  std::array<const TPatch*, 4> Patches{};
  bool Global = false;

  const TPatch& Of(const TKnob& knob) const { return *Patches[Global ? knob.Slot : 0]; }
};

// The kinds of the table whose chunks this compares, in the order of diff's sections; the current
// note only when all asks for it.
void CompareControls(const TPatch& a, const TPatch& b, bool all, TKnown& known, TDisplayTexts& texts, TCollector& out);

// Knobs assigned, moved to another knob, given another parameter or flag, or removed; a global
// knob's change goes to the slot of the patch it names. Under the section, in knob order.
void CompareKnobs(const TKnobTable::TFields& a, const TKnobTable::TFields& b, const TKnobPatches& inA,
                  const TKnobPatches& inB, const std::string& section, TCollector& out);

// The fields of the chunk, or those of no chunk: none, read whole.
template <typename TChunk>
typename TChunk::TFields FieldsOf(const TPatchChunk* chunk) {
  if (chunk != nullptr) return static_cast<const TChunk*>(chunk)->Decode();
  typename TChunk::TFields none;
  none.Decoded = true;
  return none;
}

// Whether both are absent, or hold the same data bytes.
bool SameBytes(const TPatchChunk* x, const TPatchChunk* y);

}  // namespace ps
