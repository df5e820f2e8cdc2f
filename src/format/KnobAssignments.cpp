#include "format/KnobAssignments.h"

#include "format/ChunkFieldReader.h"

namespace ps {

std::string KnobLabel(int knob) {
  if (knob < 0 || knob >= TKnobTable::kMaxKnobs) return {};
  std::string label = "A1-1";
  label[0] = static_cast<char>('A' + knob / 24);
  label[1] = static_cast<char>('1' + knob % 24 / 8);
  label[3] = static_cast<char>('1' + knob % 8);
  return label;
}

void TKnobTable::ReadFields(TChunkFieldReader& reader) {
  KnobCount = static_cast<uint16_t>(reader.Take<16>());
  for (int k = 0; k < KnobCount; ++k) {
    if (k == kMaxKnobs) reader.StopAt(reader.Position());
    // A knob enters the table once it is read whole.
    TKnob knob;
    knob.Assigned = reader.Take<1>() != 0;
    if (knob.Assigned) {
      knob.Target.Area = static_cast<uint8_t>(reader.Take<2>());
      knob.Target.ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
      knob.Flag = static_cast<uint8_t>(reader.Take<2>());
      knob.Target.Param = static_cast<uint8_t>(reader.Take<7>());
      if (FWithSlot) knob.Slot = static_cast<uint8_t>(reader.Take<2>());
    }
    FKnobs[static_cast<size_t>(k)] = knob;
    FKnobsRead = k + 1;
  }
}

}  // namespace ps
