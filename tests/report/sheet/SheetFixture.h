#pragma once
// A small patch that shows every part of a sheet: a module of each kind of the shipped knowledge
// used here, one the knowledge does not describe, cables of both types and one to no module,
// values with texts, a crafted name and notes.
#include "support/PatchRecords.h"

namespace ps::fixtures {

// Module indexes of the fixture's VA area.
constexpr uint8_t kEnvelope = 1;    // EnvADR (84) at column 2, row 3; its knowledge's height is 3
constexpr uint8_t kOscillator = 2;  // OscB (7) at column 0, row 0
constexpr uint8_t kUndescribed = 3; // type 77, which the shipped knowledge lacks, at column 1, row 5
// The envelope's own name, and the notes: markup and control bytes that must stay text.
inline const std::string kCraftedName = "<script>\x1b[2J&\"";  // 14 of the 16 bytes a name holds
inline const std::string kNotes = "Line one\rLine <b>two</b>\x07";

inline Bytes SheetPatchFile() {
  std::vector<TModuleRecord> modules = {
      {84, kEnvelope, 2, 3, 5, 0, 0, {}},
      {7, kOscillator, 0, 0, 0, 0, 0, {}},
      {77, kUndescribed, 1, 5, 0, 0, 0, {}},
  };
  std::vector<TCableRecord> cables = {
      {0, kOscillator, 0, 1, kEnvelope, 1},   // red, OscB Out -> EnvADR In
      {1, kEnvelope, 0, 0, kUndescribed, 2},  // blue, in-in: EnvADR Gate -> the undescribed module
      {2, kEnvelope, 1, 1, 9, 0},             // yellow, to module 9, which is not there
  };
  // EnvADR: Shape, Attack, Reset, Release, TG, OutType, KB, DcyRel (type AdAr: Dcy, Rel).
  std::vector<std::vector<uint8_t>> envelope(9, std::vector<uint8_t>{0, 10, 0, 20, 0, 0, 0, 0});
  envelope[2] = {1, 99, 1, 30, 1, 2, 1, 1};
  TBitWriter text;
  for (char c : kNotes) text.Put(8, static_cast<uint8_t>(c));
  // Active variation 2 (the third record), category Lead (8).
  return PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0,
                   {PatchDescriptionChunk(4, 0, 0, 2, 8), ModuleListChunk(1, modules), ModuleListChunk(0, {}),
                    CableListChunk(1, 0, cables), CableListChunk(0, 0, {}),
                    ModuleParametersChunk(1, 9, {{kEnvelope, envelope}}), ModuleParametersChunk(0, 9, {}),
                    ModuleNamesChunk(1, 0, {{kEnvelope, kCraftedName}, {kOscillator, "Osc"}}), Chunk(0x6F, text)});
}

}  // namespace ps::fixtures
