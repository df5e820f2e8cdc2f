#pragma once
// The words the drawings of a patch (the sheet's and the window's) show on hover over a control
// whose parameter a knob, a controller or a morph moves, as plain lines of bytes; each drawing
// encodes them for itself.
#include <string>
#include <vector>

#include "knowledge/Panel.h"
#include "report/controls/PatchControls.h"

namespace ps {

// The assignments of the parameter a control of the module shows; none for a mode, an index
// beyond a parameter's, or without the patch's controls.
const TParamAssignments* ControlAssignments(const TPatchControls* controls, int location, int moduleIndex,
                                            const TPanelRef& ref);

// A line per knob, controller and morph group: "knob A1-1", "controller 7", "morph 1 (Wheel): +50
// in 1, 2, init; -20 in 3" (of a group, each range with its variations in file order).
std::vector<std::string> AssignmentLines(const TPatchControls& controls, const TParamAssignments& assignments);

}  // namespace ps
