/*
 * Compares what belongs to a performance itself and leaves the patches in its slots to the caller.
 * The constructor decodes the settings of both sides once; CompareSettings and CompareSlot share
 * the result and the flag that says whether to compare at all. CompareSettings must run before
 * CompareSlot, as it clears that flag when a side was not read whole. CompareGlobalKnobs depends
 * on neither and decodes its own chunks.
 */
#include "report/diff/PerformanceDiff.h"

#include "report/diff/ControlsDiff.h"

namespace ps {
namespace {

const std::string kSection = "performance";

const std::string kSettingsCaption = "performance settings (0x11)";
const std::string kGlobalKnobsCaption = "global knob assignments (0x5F)";

std::string SlotText(int slot) { return std::string(1, TPerformance::SlotName(slot)); }

// A number of the settings that changed: "master clock: 120 -> 140".
void CompareNumber(TCollector& out, const char* name, int x, int y) {
  // The empty place says that no module, parameter or control is concerned.
  if (x != y) out.AddValue(kSection, "performanceChanged", Format("%s: %d -> %d", name, x, y), {}, x, y);
}

}  // namespace

TPerformanceDiff::TPerformanceDiff(const TPerformance& a, const TPerformance& b, std::vector<TDiffChange>& changes)
    : FA(a), FB(b), FChanges(changes) {
  // With the same bytes the flag stays false, so CompareSettings and CompareSlot return at once
  // and nothing is decoded.
  if (SameBytes(a.Settings.get(), b.Settings.get())) return;
  FSettingsA = a.Settings->Decode();
  FSettingsB = b.Settings->Decode();
  FCompareSettings = true;
}

void TPerformanceDiff::CompareSettings() {
  if (!FCompareSettings) return;
  TCollector out(FChanges, -1);
  // BothRead has added the mark by now; clearing the flag keeps CompareSlot from comparing fields
  // that were only partly read.
  if (!BothRead(FSettingsA, FSettingsB, kSettingsCaption, kSection, out)) {
    FCompareSettings = false;
    return;
  }
  const TPerformanceSettings::TFields& x = FSettingsA;
  const TPerformanceSettings::TFields& y = FSettingsB;
  if (x.SelectedSlot != y.SelectedSlot)
    out.AddValue(kSection, "performanceChanged",
                 "selected slot: " + SlotText(x.SelectedSlot) + " -> " + SlotText(y.SelectedSlot), {}, x.SelectedSlot,
                 y.SelectedSlot);
  CompareNumber(out, "keyboard range", x.KeyboardRange, y.KeyboardRange);
  CompareNumber(out, "master clock", x.MasterClock, y.MasterClock);
  CompareNumber(out, "master clock run", x.MasterClockRun, y.MasterClockRun);
}

void TPerformanceDiff::CompareSlot(int slot) {
  if (!FCompareSettings) return;
  // A collector of its own, so that the changes carry this slot instead of -1.
  TCollector out(FChanges, slot);
  const TPerformanceSlot& x = FSettingsA.Slots[static_cast<size_t>(slot)];
  const TPerformanceSlot& y = FSettingsB.Slots[static_cast<size_t>(slot)];
  if (x.PatchName != y.PatchName)
    out.Add(kSection, '~', "slotChanged", "name: " + Quoted(x.PatchName) + " -> " + Quoted(y.PatchName));
  // Pointers to members let one loop read the same field from both sides; another uint8_t setting
  // needs only an entry here.
  const std::pair<const char*, uint8_t TPerformanceSlot::*> numbers[] = {
      {"enabled", &TPerformanceSlot::Enabled}, {"keyboard", &TPerformanceSlot::Keyboard},
      {"hold", &TPerformanceSlot::Hold},       {"bank", &TPerformanceSlot::Bank},
      {"patch", &TPerformanceSlot::Patch},     {"lowest key", &TPerformanceSlot::KeyLow},
      {"highest key", &TPerformanceSlot::KeyHigh}};
  for (const auto& [name, field] : numbers)
    if (x.*field != y.*field) out.AddValue(kSection, "slotChanged", Format("%s: %d -> %d", name, x.*field, y.*field), {}, x.*field, y.*field);
}

void TPerformanceDiff::CompareGlobalKnobs() {
  const TGlobalKnobAssignments* x = FA.GlobalKnobAssignments.get();
  const TGlobalKnobAssignments* y = FB.GlobalKnobAssignments.get();
  if (SameBytes(x, y)) return;
  const std::string section = "global knobs";
  TCollector out(FChanges, -1);
  TKnobTable::TFields fx = x->Decode(), fy = y->Decode();
  if (!BothRead(fx, fy, kGlobalKnobsCaption, section, out)) return;
  // Global makes Of choose the patch by the knob's slot, so the places must be filled before
  // CompareKnobs runs. The patches are borrowed from the performances.
  TKnobPatches inA{{}, true}, inB{{}, true};
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    inA.Patches[static_cast<size_t>(slot)] = FA.Slots[static_cast<size_t>(slot)].get();
    inB.Patches[static_cast<size_t>(slot)] = FB.Slots[static_cast<size_t>(slot)].get();
  }
  CompareKnobs(fx, fy, inA, inB, section, out);
}

}  // namespace ps
