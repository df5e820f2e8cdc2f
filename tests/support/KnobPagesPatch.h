#pragma once
// A patch whose knobs lie on the first and last places of the knob pages, with morphs in two
// variations, settings that differ by variation, labels and notes; and a performance of four
// patches with its settings and global knobs. For the tests of the controls model and the sheet.
#include <vector>

#include "support/FixtureWriter.h"

namespace ps::fixtures {

// The patch: an OscB (7) at VA index 1, named "Osc", its Pitch M (p3) 127 in the active variation
// (1, shown as "2") and 0 in the others. Its chunks:
//   knobs        0 (A1-1): OscB Pitch M; 23 (A3-8): the settings' Volume; 24 (B1-1): parameter 2
//                of FX module 5, which is not there; 119 (E3-8): OscB Wave, flag 1
//   controllers  7: Volume; 1: OscB Pitch M
//   morphs       variation 0: group 1 moves Pitch M by +50, group 3 moves OscB Fm M by -127;
//                variation 1: group 1 moves Pitch M by -20
//   settings     variation 0 as a new patch has them but glide auto; variation 1: volume 127 and
//                muted, glide off, vibrato by the wheel, arpeggiator on (1/16, up/down, 2 octaves);
//                morph dials 10 * group (99 for group 1 in variation 1), group 1's mode its source
//   labels       morph groups "Bright", "Vel", "Keyb", ...; OscB KBT "Lo", "Hi"; OscB On/OFF one
//                empty label; no FX labels
//   notes        64 (velocities 100, 0), then 60 (90, 64) and 67 (80, 0)
constexpr uint8_t kKnobPagesOsc = 1;
std::vector<Bytes> KnobPagesPatchChunks();
Bytes KnobPagesPatchFile();

// Four slots (SlotRun), slot B selected, key ranges in use, the master clock at 120 and running:
//   A "Bass" C-1 .. G9, enabled, on the keyboard; B "Lead" C4 .. C5 (60 .. 72), hold, bank 2
//   patch 17; C "Pad" not on the keyboard; D no name, not enabled, 0 .. 59.
// Global knobs: 0 turns slot C's OscB Pitch M, 5 parameter 1 of slot B's VA module 9, not there.
Bytes KnobPagesPerformanceFile();

}  // namespace ps::fixtures
