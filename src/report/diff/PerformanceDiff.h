#pragma once
// Two performances' own chunks compared by what they hold: the settings of the whole performance
// (the selected slot, the keyboard range, the master clock), those of each slot (its patch name,
// whether it is on and on the keyboard, hold, bank and patch, its keys) and the global knobs.
#include <string>
#include <vector>

#include "format/Performance.h"
#include "report/diff/PatchDiff.h"

namespace ps {

class TPerformanceDiff {
public:
  // Reads both settings chunks. Changes go to changes.
  TPerformanceDiff(const TPerformance& a, const TPerformance& b, std::vector<TDiffChange>& changes);

  // The settings of the whole performance, or the mark of settings one side did not read whole.
  void CompareSettings();
  // The settings of one slot, 0 to 3, under that slot.
  void CompareSlot(int slot);
  void CompareGlobalKnobs();

private:
  const TPerformance& FA;
  const TPerformance& FB;
  std::vector<TDiffChange>& FChanges;
  TPerformanceSettings::TFields FSettingsA, FSettingsB;
  // Whether the settings differ and both were read whole.
  bool FCompareSettings = false;
};

}  // namespace ps
