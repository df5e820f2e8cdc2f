#pragma once
// The small chunks of a patch, each read field by field from its raw copy and reported raw by the
// binary dump; each is a class of its own so that the report names it.
#include "format/ControllerAssignments.h"
#include "format/CurrentNote.h"
#include "format/KnobAssignments.h"
#include "format/MorphAssignments.h"
#include "format/ParameterLabels.h"
#include "format/PatchSettings.h"
#include "format/TextPad.h"
