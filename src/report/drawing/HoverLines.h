#pragma once
// The words the drawings of a patch (the sheet's and the window's) show on hover, as plain bytes
// that each drawing encodes for itself: over a control, its parameter's or mode's name, its value
// in every variation (once where all hold the same), the active one marked, and the knobs,
// controllers and morphs that move it; over a connector, its name, way and type; over a stub,
// its number. The texts of values come from the display rules, in the drawing's own encoding.
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/DisplayRules.h"
#include "knowledge/ModuleKnowledge.h"
#include "knowledge/Panel.h"
#include "report/controls/PatchControls.h"

namespace ps {

class TParamSet;
class TParams;

// After a mode's name where the file stores no value.
inline constexpr std::string_view kNotStored = ": not stored";
// After the one value of every variation.
inline constexpr std::string_view kInEveryVariation = " in every variation";
// After the value of the active variation, on its line.
inline constexpr std::string_view kActiveMark = ", active";

// The name the knowledge lists for the parameter or mode, else "parameter N" or "mode N" counted from 1.
std::string ControlName(const TModuleKnowledge& knowledge, const TPanelRef& ref);
// Whether the value's text is its number in decimal, so the number is not said again beside it.
bool IsNumberText(std::string_view text, int value);

// Of the variations of a parameter: the first that stores it (none where none does) and whether
// its value stands for all (every variation holds the same and its text reads no other value).
struct TShownVariations {
  const TParams* First = nullptr;
  bool Once = false;
};
TShownVariations ShownVariations(const TParamSet& set, int index, const TDisplayRow* row);
// Whether the variation's record stores the parameter at index.
bool Stores(const TParams* record, int index);

// "Out, output (red)"; a connector without a type has no brackets.
std::string ConnectorLine(std::string_view name, std::string_view type, bool output);
// "input connector 2, not listed by the knowledge".
std::string StubLine(bool output, int connector);

// The assignments of the parameter a control of the module shows; none for a mode, an index
// beyond a parameter's, or without the patch's controls.
const TParamAssignments* ControlAssignments(const TPatchControls* controls, int location, int moduleIndex,
                                            const TPanelRef& ref);

// A line per knob, controller and morph group: "knob A1-1", "controller 7", "morph 1 (Wheel): +50
// in 1, 2, init; -20 in 3" (of a group, each range with its variations in file order).
std::vector<std::string> AssignmentLines(const TPatchControls& controls, const TParamAssignments& assignments);

}  // namespace ps
