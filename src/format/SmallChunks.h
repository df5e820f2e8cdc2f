#pragma once
// The small chunks of a patch: kept and reported raw, their fields read from the raw copy by Decode
// of each class when asked for; each is a class of its own so that the report names it.
#include "format/ControllerAssignments.h"
#include "format/CurrentNote.h"
#include "format/KnobAssignments.h"
#include "format/MorphAssignments.h"
#include "format/ParameterLabels.h"
#include "format/PatchSettings.h"
#include "format/TextPad.h"
