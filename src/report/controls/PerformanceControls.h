#pragma once
// What a performance adds to its four patches, as plain data: its settings (the selected slot, the
// keyboard range, the master clock, and per slot its patch's name, enabled, keyboard, hold, bank
// and patch and its key range as note names) and its own 120 global knobs, each turning a
// parameter of one slot's patch. Each slot's patch has its own TPatchControls.
#include <string>
#include <vector>

#include "report/controls/PatchControls.h"

namespace ps {

class TPerformance;

struct TSlotSettings {
  int Slot = 0;  // 0 to 3 for A to D
  std::string PatchName;
  bool Enabled = false;
  bool Keyboard = false;
  bool Hold = false;
  int Bank = 0;
  int Patch = 0;
  int KeyLow = 0;  // notes 0 to 127, with their names ("C-1" to "G9")
  int KeyHigh = 127;
  std::string KeyLowName;
  std::string KeyHighName;
};

struct TPerformanceControls {
  TPartStatus SettingsStatus;
  int SelectedSlot = 0;  // 0 to 3 for A to D
  bool KeyboardRange = false;  // whether the slots' key ranges are in use
  int MasterClock = 0;  // BPM
  bool MasterClockRun = false;
  std::vector<TSlotSettings> Slots;  // those read, A first

  TPartStatus GlobalKnobStatus;
  int GlobalKnobCount = 0;  // as stored
  // The assigned ones, by index; each names its slot and a parameter of that slot's patch.
  std::vector<TKnobControl> GlobalKnobs;
};

// rules: none gives every value as its number. Borrowed; the result holds copies.
TPerformanceControls MakePerformanceControls(const TPerformance& performance, const TDisplayRules* rules);

}  // namespace ps
