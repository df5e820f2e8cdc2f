/*
 * Gives areas, knobs and morph groups the words shown for them. Morph group names are looked up in
 * decoded labels that the caller supplies.
 */
#include "report/controls/ControlNames.h"

#include "format/KnobAssignments.h"
#include "format/ParamRef.h"

namespace ps {
namespace {

// The morph modes, one per group, are the parameters 8 to 15 of the settings module Morph.
constexpr int kMorphModule = 1;
constexpr int kFirstMorphMode = 8;

}  // namespace

// Unlike AreaName, this raises no error: a negative area becomes a huge unsigned number and so
// takes the last name too.
std::string_view RefAreaName(int area) {
  static constexpr std::array<std::string_view, 4> kNames = {"FX", "VA", "settings", "<undefined_area_3>"};
  return kNames[static_cast<size_t>(area) < kNames.size() ? static_cast<size_t>(area) : 3];
}

std::string KnobText(int knob) { return KnobLabel(knob) + " (" + std::to_string(knob) + ")"; }

// Labels of another area leave all names unset. Group 3 takes the first label of parameter 8 + 3 =
// 11, even if that label is an empty text.
TMorphGroupNames MorphGroupNames(const TUnknown3::TFields& settingsLabels) {
  TMorphGroupNames names;
  if (settingsLabels.Area != TParamRef::kSettings) return names;
  for (int group = 0; group < kMorphGroupCount; ++group) {
    const TLabelEntry* entry = settingsLabels.FindEntry(kMorphModule, kFirstMorphMode + group);
    if (entry != nullptr && !entry->Labels.empty()) names[static_cast<size_t>(group)] = entry->Labels.front();
  }
  return names;
}

}  // namespace ps
