#pragma once
// Writers for the small chunks of a patch and the two chunks of a performance, field by field in
// file order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/FixtureWriter.h"

namespace ps::fixtures {

struct TKnobRecord {
  int Knob = 0;
  uint8_t Area = 0;
  uint8_t ModuleIndex = 0;
  uint8_t Flag = 0;
  uint8_t Param = 0;
  uint8_t Slot = 0;  // written only in a global knob chunk
};
// knobCount knobs, those given assigned, the others not: type 0x62, or 0x5F with the slots.
Bytes KnobChunk(const std::vector<TKnobRecord>& assigned, bool global = false, uint16_t knobCount = 120);

struct TControllerRecord {
  uint8_t Controller = 0;
  uint8_t Area = 0;
  uint8_t ModuleIndex = 0;
  uint8_t Param = 0;
};
Bytes ControllerChunk(const std::vector<TControllerRecord>& assignments);

struct TNoteFields {
  uint8_t Note = 0;
  uint8_t AttackVelocity = 0;
  uint8_t ReleaseVelocity = 0;
};
// The current note, then the count, then lastNotes (at least one).
Bytes CurrentNoteChunk(const TNoteFields& current, const std::vector<TNoteFields>& lastNotes);

struct TMorphRecord {
  uint8_t Area = 0;
  uint8_t ModuleIndex = 0;
  uint8_t Param = 0;
  uint8_t Morph = 0;
  int8_t Range = 0;
};
// One variation per entry, numbered from 0, with reserved fields 0x123456, 0x654321 and 0x42 and
// spare bits 0101. The declared length leaves out the last variation's spare bits, as in real files,
// and the data stops there.
Bytes MorphChunk(const std::vector<std::vector<TMorphRecord>>& variations);

struct TLabelEntryRecord {
  uint8_t Param = 0;
  std::vector<std::string> Labels;  // up to 7 bytes each, padded with zero bytes
  uint8_t IsText = 1;
};
struct TLabelModuleRecord {
  uint8_t ModuleIndex = 0;
  std::vector<TLabelEntryRecord> Entries;
  int ByteLength = -1;  // claimed; by default that of the entries
};
Bytes LabelsChunk(uint8_t area, const std::vector<TLabelModuleRecord>& modules);

struct TPerformanceSlotRecord {
  std::string PatchName;
  uint8_t Enabled = 1;
  uint8_t Keyboard = 1;
  uint8_t Hold = 0;
  uint8_t Bank = 0;
  uint8_t Patch = 0;
  uint8_t KeyLow = 0;
  uint8_t KeyHigh = 127;
  uint32_t Reserved = 0;
};
struct TPerformanceSettingsRecord {
  uint16_t Reserved1 = 0;
  uint8_t SelectedSlot = 0;
  uint8_t Reserved2 = 0;
  uint8_t KeyboardRange = 0;
  uint8_t MasterClock = 120;
  uint8_t Reserved3 = 0;
  uint8_t MasterClockRun = 0;
  uint16_t Reserved4 = 0;
  std::array<TPerformanceSlotRecord, 4> Slots;
};
Bytes PerformanceSettingsChunk(const TPerformanceSettingsRecord& settings);

// The chunk with its data cut to dataLength bytes and its declared length with it.
Bytes CutChunk(const Bytes& chunk, uint16_t dataLength);

}  // namespace ps::fixtures
