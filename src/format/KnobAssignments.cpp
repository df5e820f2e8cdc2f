/*
 * Gives knobs their labels and reads a knob table from the chunk's raw copy into plain fields.
 */
#include "format/KnobAssignments.h"

#include <algorithm>

namespace ps {

std::string KnobLabel(int knob) {
  if (knob < 0 || knob >= TKnobTable::kMaxKnobs) return {};
  std::string label = "A1-1";
  // Knob 35 gives "B2-4": 35 / 24 is 1, the rest 11 / 8 is 1, and 35 % 8 is 3.
  label[0] = static_cast<char>('A' + knob / 24);
  label[1] = static_cast<char>('1' + knob % 24 / 8);
  label[3] = static_cast<char>('1' + knob % 8);
  return label;
}

TKnobTable::TFields TKnobTable::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    fields.KnobCount = static_cast<uint16_t>(reader.Take<16>());
    // KnobsRead is itself the loop counter, so after a stop it counts just the knobs stored whole.
    for (int& k = fields.KnobsRead; k < fields.KnobCount; ++k) {
      // Knobs has no room for a 121st entry, so the read must end here.
      if (k == kMaxKnobs) reader.StopAt(reader.Position());
      TKnob knob;
      knob.Assigned = reader.Take<1>() != 0;
      if (knob.Assigned) {
        auto [area, moduleIndex, flag, param] = reader.TakeFields<2, 8, 2, 7>();
        knob.Target = {static_cast<uint8_t>(area), static_cast<uint8_t>(moduleIndex), static_cast<uint8_t>(param)};
        knob.Flag = static_cast<uint8_t>(flag);
        if (FWithSlot) knob.Slot = static_cast<uint8_t>(reader.Take<2>());
      }
      fields.Knobs[static_cast<size_t>(k)] = knob;
    }
  });
  return fields;
}

}  // namespace ps
