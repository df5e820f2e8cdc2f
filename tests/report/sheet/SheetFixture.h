#pragma once
// Small patches that show every part of a sheet. The first: a module of each kind of the shipped
// knowledge used here, one the knowledge does not describe, cables of both types and one to no
// module, values with texts, a crafted name and notes. The second: what real files hold that a
// drawing must take care of.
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

// Module indexes of the odd drawing's VA area.
constexpr uint8_t kShifter = 1;     // FreqShift (98) at column 0, row 0: inputs In, Shift; outputs Dn, Up
constexpr uint8_t kFirstOsc = 2;    // three OscBs (7) at column 1, row 0
constexpr uint8_t kSecondOsc = 3;
constexpr uint8_t kThirdOsc = 4;
constexpr uint8_t kLongName = 5;    // Name (126), one row high, at column 2, row 0: its name does not fit
constexpr uint8_t kTallName = 6;    // EnvADR (84), three rows high, at column 2, row 1: the same name fits
constexpr uint8_t kShortName = 7;   // Name at column 2, row 4
constexpr uint8_t kControlName = 8; // Name at column 2, row 5: sixteen control bytes, shown as \xNN each
inline const std::string kLongModuleName = "Matt Gerassimoff";

// The patch's description, showing the cable colours whose bits are set in shown (red the lowest).
inline Bytes DescriptionShowing(uint8_t shown) {
  TBitWriter data;
  data.PutBytes(Bytes(7, 0));
  data.Put(5, 0).Put(5, 4).Put(14, 416).Put(3, 2);
  for (int colour = 0; colour < 7; ++colour) data.Put(1, (shown >> colour) & 1);
  data.Put(2, 0).Put(8, 0).Put(8, 8);
  Bytes bytes = data.ToBytes();
  bytes.resize(15, 0);
  return Chunk(0x21, bytes);
}

// Cables at connectors FreqShift does not list (input 2; output 4, twice), in-in cables between
// connectors of one module, three modules stored at one place, names long and short; the patch
// hides its red and yellow cables.
inline Bytes OddDrawingFile() {
  std::vector<TModuleRecord> modules = {
      {98, kShifter, 0, 0, 0, 0, 0, {}},   {7, kFirstOsc, 1, 0, 0, 0, 0, {}},   {7, kSecondOsc, 1, 0, 1, 0, 0, {}},
      {7, kThirdOsc, 1, 0, 2, 0, 0, {}},   {126, kLongName, 2, 0, 0, 0, 0, {}}, {84, kTallName, 2, 1, 0, 0, 0, {}},
      {126, kShortName, 2, 4, 0, 0, 0, {}}, {126, kControlName, 2, 5, 0, 0, 0, {}},
  };
  std::vector<TCableRecord> cables = {
      {0, kFirstOsc, 0, 1, kShifter, 2},   // red: OscB Out -> FreqShift input 2, which it does not list
      {1, kShifter, 4, 1, kTallName, 1},   // blue: FreqShift output 4, not listed -> EnvADR In
      {1, kShifter, 4, 1, kSecondOsc, 0},  // blue: the same output -> the second OscB's Pitch
      {2, kShifter, 0, 0, kShifter, 1},    // yellow, in-in: FreqShift In -> Shift
      {2, kTallName, 0, 0, kTallName, 2},  // yellow, in-in: EnvADR Gate -> AM, further apart
      {3, kFirstOsc, 0, 1, kTallName, 0},  // orange: OscB Out -> EnvADR Gate
  };
  return PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0,
                   {DescriptionShowing(0x7F & ~0x05), ModuleListChunk(1, modules), ModuleListChunk(0, {}),
                    CableListChunk(1, 0, cables), CableListChunk(0, 0, {}), ModuleParametersChunk(1, 9, {}),
                    ModuleParametersChunk(0, 9, {}),
                    ModuleNamesChunk(1, 0, {{kLongName, kLongModuleName}, {kTallName, kLongModuleName},
                                            {kShortName, "Pad"}, {kControlName, std::string(16, '\x1b')}})});
}

}  // namespace ps::fixtures
