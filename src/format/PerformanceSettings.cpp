#include "format/PerformanceSettings.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TPerformanceSettings::ReadFields(TChunkFieldReader& reader) {
  Reserved1 = static_cast<uint16_t>(reader.Take<12>());
  SelectedSlot = static_cast<uint8_t>(reader.Take<2>());
  Reserved2 = static_cast<uint8_t>(reader.Take<2>());
  KeyboardRange = static_cast<uint8_t>(reader.Take<8>());
  MasterClock = static_cast<uint8_t>(reader.Take<8>());
  Reserved3 = static_cast<uint8_t>(reader.Take<8>());
  MasterClockRun = static_cast<uint8_t>(reader.Take<8>());
  Reserved4 = static_cast<uint16_t>(reader.Take<16>());
  for (TPerformanceSlot& slot : Slots) {
    ReadSlot(reader, slot);
    ++SlotsRead;
  }
}

void TPerformanceSettings::ReadSlot(TChunkFieldReader& reader, TPerformanceSlot& slot) {
  // The name is read whole or not at all.
  int32_t nameStart = reader.Position();
  std::string name;
  while (name.size() < TPerformanceSlot::kNameBytes) {
    if (reader.Left() < 8) reader.StopAt(nameStart);
    auto byte = static_cast<char>(reader.Take<8>());
    if (byte == '\0') break;
    name.push_back(byte);
  }
  slot.PatchName = std::move(name);
  slot.Enabled = static_cast<uint8_t>(reader.Take<8>());
  slot.Keyboard = static_cast<uint8_t>(reader.Take<8>());
  slot.Hold = static_cast<uint8_t>(reader.Take<8>());
  slot.Bank = static_cast<uint8_t>(reader.Take<8>());
  slot.Patch = static_cast<uint8_t>(reader.Take<8>());
  slot.KeyLow = static_cast<uint8_t>(reader.Take<8>());
  slot.KeyHigh = static_cast<uint8_t>(reader.Take<8>());
  slot.Reserved = reader.Take<24>();
}

}  // namespace ps
