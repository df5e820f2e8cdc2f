#pragma once
// Patch runs and performance files for the batch tests, built with the fixture writer.
#include <array>
#include <string>
#include <vector>

#include "support/FixtureWriter.h"

namespace ps::fixtures {

// The chunks of one slot's patch, from its description 0x21 to its text pad 0x6F: one OscB in the
// VA area named after the slot, with its parameters. slotIndex changes the voice count and names.
std::vector<Bytes> SlotRun(int slotIndex);
// The same patch as a file of its own.
Bytes SlotPatchFile(int slotIndex);
// Settings 0x11, the runs, global knob assignments 0x5F: a performance file of the usual layout
// when it gets four runs.
Bytes PerformanceFile(const std::vector<std::vector<Bytes>>& runs);
// The same with its own settings and global knob chunks.
Bytes PerformanceFile(const Bytes& settings, const std::vector<std::vector<Bytes>>& runs, const Bytes& globalKnobs);
// The performance of the four slots' patches, SlotRun(0) to SlotRun(3).
Bytes ExamplePerformanceFile();
// A run whose cable list, its third chunk, claims more cables than the run holds, so its decoding
// stops there.
std::vector<Bytes> BrokenSlotRun();

// The example patch with one body byte changed, so its CRC fails.
Bytes DamagedPatchFile();
// A file without a NUL: all header, an empty body that still passes the CRC test.
Bytes EmptyBodyFile();

}  // namespace ps::fixtures
