#pragma once
// The names every output gives the parts of the small chunks that say what a player's controls do:
// the area a knob, controller, morph or label names, a knob by its place on the panel, and the
// morph groups by the labels of the patch settings.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "format/ParameterLabels.h"

namespace ps {

// "FX", "VA", "settings" for areas 0 to 2, "<undefined_area_3>" beyond.
std::string_view RefAreaName(int area);

// "A1-1 (0)": the knob's label and its index.
std::string KnobText(int knob);

// The morph groups, 0 to 7.
constexpr int kMorphGroupCount = 8;
using TMorphGroupNames = std::array<std::optional<std::string>, kMorphGroupCount>;

// The names of the morph groups: the label of each morph mode (settings module 1, parameters 8
// to 15) in the labels of the patch settings (location 2), none where it has none.
TMorphGroupNames MorphGroupNames(const TUnknown3::TFields& settingsLabels);

}  // namespace ps
