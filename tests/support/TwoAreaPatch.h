#pragma once
// A patch with modules in both areas, for the tests that find a module's block or box by area.
#include "support/FixtureWriter.h"

namespace ps::fixtures {

// VA: an OscB (index 1, column 0) and a 2-Out that repeats index 1 (column 1); FX: a ClkDiv
// (index 2, column 0) and a 2-Out (index 3, column 1). No cables.
Bytes TwoAreaPatchFile();

}  // namespace ps::fixtures
