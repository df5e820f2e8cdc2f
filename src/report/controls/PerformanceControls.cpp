/*
 * Turns a performance's settings chunk and its global knob table into plain data.
 * MakePerformanceControls starts from the defaults and lets each chunk that is present fill its
 * own fields, so an absent chunk leaves its status, counts and lists as constructed.
 */
#include "report/controls/PerformanceControls.h"

#include "format/Performance.h"

namespace ps {
namespace {

void Settings(const TPerformanceSettings& chunk, TPerformanceControls& controls) {
  TPerformanceSettings::TFields fields = chunk.Decode();
  controls.SettingsStatus = TPartStatus::Of(fields);
  controls.SelectedSlot = fields.SelectedSlot;
  controls.KeyboardRange = fields.KeyboardRange != 0;
  controls.MasterClock = fields.MasterClock;
  controls.MasterClockRun = fields.MasterClockRun != 0;
  // Only the slots that the decoder reached are added, so a partial read gives a shorter list.
  for (int s = 0; s < fields.SlotsRead; ++s) {
    const TPerformanceSlot& slot = fields.Slots[static_cast<size_t>(s)];
    controls.Slots.push_back({s, slot.PatchName, slot.Enabled != 0, slot.Keyboard != 0, slot.Hold != 0, slot.Bank,
                              slot.Patch, slot.KeyLow, slot.KeyHigh, NoteName(slot.KeyLow), NoteName(slot.KeyHigh)});
  }
}

void GlobalKnobs(const TPerformance& performance, const TDisplayRules* rules, TPerformanceControls& controls) {
  TKnobTable::TFields fields = performance.GlobalKnobAssignments->Decode();
  controls.GlobalKnobStatus = TPartStatus::Of(fields);
  controls.GlobalKnobCount = fields.KnobCount;
  std::vector<TTargetResolver> slots;
  // One resolver per slot, in slot order, so that knob.Slot can index this list to find the patch
  // its target belongs to.
  for (const auto& slot : performance.Slots) slots.emplace_back(*slot, rules);
  for (int k = 0; k < fields.KnobsRead; ++k) {
    const TKnob& knob = fields.Knobs[static_cast<size_t>(k)];
    // Unassigned knobs are left out, but k stays the stored index.
    if (!knob.Assigned) continue;
    controls.GlobalKnobs.push_back({k, KnobLabel(k), slots[knob.Slot].Resolve(knob.Target), knob.Flag, knob.Slot});
  }
}

}  // namespace

TPerformanceControls MakePerformanceControls(const TPerformance& performance, const TDisplayRules* rules) {
  TPerformanceControls controls;
  if (performance.Settings != nullptr) Settings(*performance.Settings, controls);
  if (performance.GlobalKnobAssignments != nullptr) GlobalKnobs(performance, rules, controls);
  return controls;
}

}  // namespace ps
