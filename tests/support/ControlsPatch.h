#pragma once
// A patch with every small chunk, in parts so that a copy can change one of them, for the tests of
// what the outputs make of knobs, controllers, morphs, labels, settings and the current note.
#include <string>
#include <vector>

#include "support/PatchRecords.h"
#include "support/SmallChunkRecords.h"

namespace ps::fixtures {

// VA: an OscB (index 1, "Osc"), a ClkDiv (2, "Divider") and a 2-Out (3, "Speakers"), no FX module.
// Knobs: A1-1 on the OscB's Coarse, A1-2 on the 2-Out's Dest, A3-8 on the volume (settings) and
// B1-1 on a module 9 the patch lacks. Controllers 7 (volume) and 17 (octave shift), 1 on the OscB's
// Fine. Morph 1 moves the OscB's Coarse by 20 in every variation, morph 2 the 2-Out's Dest by -10
// in variation 1. Labels: the eight morph groups, "Main" on the 2-Out's Dest. Settings: the usual
// values, the same in every variation, with the arpeggiator off; the active variation is 1.
struct TControlsPatch {
  std::vector<TModuleRecord> Modules = {{7, 1, 0, 0, 0, 0, 0, {}}, {69, 2, 0, 6, 4, 0, 1, {1}}, {4, 3, 1, 0, 1, 0, 0, {}}};
  std::vector<std::pair<uint8_t, std::string>> Names = {{1, "Osc"}, {2, "Divider"}, {3, "Speakers"}};
  std::vector<TKnobRecord> Knobs = {{0, 1, 1, 0, 0}, {1, 1, 3, 1, 0}, {23, 2, 2, 0, 0}, {24, 1, 9, 0, 2}};
  std::vector<TControllerRecord> Controllers = {{7, 2, 2, 0}, {17, 2, 7, 0}, {1, 1, 1, 1}};
  std::vector<std::vector<TMorphRecord>> Morphs;
  std::vector<std::string> Groups = {"Wheel", "Vel", "Keyb", "Aft.Tch", "Sust.Pd", "Ctrl.Pd", "P.Stick", "G.Wh 2"};
  std::vector<TLabelModuleRecord> UserLabels = {{3, {{0, {"Main"}}}}};
  // Per settings module 1 to 7, its values in every variation.
  std::vector<std::vector<uint8_t>> Settings = {
      {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}, {100, 1}, {0, 28}, {1, 1}, {0, 50, 64}, {0, 0, 0, 0}, {2, 1}};
  // Where the values of a variation differ: module (1 to 7), parameter, variation, value.
  struct TSettingChange {
    int Module, Param, Variation, Value;
  };
  std::vector<TSettingChange> SettingChanges;
  TNoteFields Note = {64, 0, 0};
  std::vector<TNoteFields> LastNotes = {{64, 0, 0}};

  TControlsPatch();
  // The chunks in the order of real files, from the description to the notes.
  std::vector<Bytes> Chunks() const;
  Bytes File() const;
};

// A performance of the four slot patches (SlotRun), its settings at 120 BPM with slot B selected
// and slot D off and on keys 36 to 60, and two global knobs: A1-1 on slot A's OscB Coarse and
// A1-2 on slot C's OscB Fine.
struct TControlsPerformance {
  TPerformanceSettingsRecord Settings;
  std::vector<TKnobRecord> GlobalKnobs = {{0, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 1, 2}};

  TControlsPerformance();
  Bytes File() const;
};

}  // namespace ps::fixtures
