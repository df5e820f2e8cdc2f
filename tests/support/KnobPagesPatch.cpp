/*
 * Assembles a patch and a performance whose values differ by variation, slot and knob place, so
 * that a mix-up shows in the result. The patch starts from values repeated over nine variations
 * and then overwrites some in variation 1, which its description makes the active one. The
 * performance reuses the plain slot patches and adds its own settings and global knobs.
 */
#include "support/KnobPagesPatch.h"

#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/SmallChunkRecords.h"

namespace ps::fixtures {
namespace {

constexpr uint8_t kOscB = 7;

// The values of the seven settings sets in variations 0 .. 8.
std::vector<TParamSetRecord> Settings() {
  // The first eight values are the morph dials and the last eight the modes, so index 0 is group
  // 1's dial and index 8 its mode.
  std::vector<uint8_t> morph = {10, 10, 20, 30, 40, 50, 60, 70, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<std::vector<uint8_t>> usual = {morph, {100, 1}, {2, 28}, {1, 1}, {0, 50, 64}, {0, 3, 0, 0}, {2, 1}};
  std::vector<TParamSetRecord> sets;
  for (size_t s = 0; s < usual.size(); ++s) {
    std::vector<std::vector<uint8_t>> variations(9, usual[s]);
    // Sets are numbered from 1 but the vector counts from 0: sets[1] below is set 2, which holds
    // the volume.
    sets.push_back({static_cast<uint8_t>(s + 1), variations});
  }
  // Sets 4 and 7 keep their usual values in variation 1 too. Each replacement must keep the length
  // of its set, because PutParamSet writes one parameter count, taken from variation 0.
  sets[0].Variations[1][0] = 99;
  sets[1].Variations[1] = {127, 0};
  sets[2].Variations[1] = {0, 28};
  sets[4].Variations[1] = {2, 50, 64};
  sets[5].Variations[1] = {1, 2, 2, 1};
  return sets;
}

}  // namespace

std::vector<Bytes> KnobPagesPatchChunks() {
  std::vector<std::vector<uint8_t>> osc(9, std::vector<uint8_t>{64, 64, 1, 0, 0, 0, 0, 0, 2, 1, 0});
  // Reading Pitch M from a variation other than 1 gives 0 instead of 127.
  osc[1][3] = 127;
  std::vector<TLabelEntryRecord> groups;
  const char* names[] = {"Bright", "Vel", "Keyb", "Aft.Tch", "Sust.Pd", "Ctrl.Pd", "P.Stick", "G.Wh 2"};
  // Group labels are attached to the mode parameters, 8 + g: "Bright" to 8 and "G.Wh 2" to 15.
  for (uint8_t g = 0; g < 8; ++g) groups.push_back({static_cast<uint8_t>(8 + g), {names[g]}});
  std::vector<std::vector<TMorphRecord>> morphs(9);
  // The fourth field counts groups from 0, so 0 is group 1 and 2 is group 3.
  morphs[0] = {{1, kKnobPagesOsc, 3, 0, 50}, {1, kKnobPagesOsc, 5, 2, -127}};
  morphs[1] = {{1, kKnobPagesOsc, 3, 0, -20}};
  // The location argument is 2 for settings, 1 for VA and 0 for FX. The FX lists are written empty
  // rather than left out.
  return {PatchDescriptionChunk(4, 0, 0, 1, 8),
          ModuleListChunk(1, {{kOscB, kKnobPagesOsc, 0, 0, 0, 0, 0, {}}}),
          ModuleListChunk(0, {}),
          CurrentNoteChunk({64, 100, 0}, {{60, 90, 64}, {67, 80, 0}}),
          CableListChunk(1, 0, {}),
          CableListChunk(0, 0, {}),
          ModuleParametersChunk(2, 9, Settings()),
          ModuleParametersChunk(1, 9, {{kKnobPagesOsc, osc}}),
          ModuleParametersChunk(0, 9, {}),
          MorphChunk(morphs),
          KnobChunk({{0, 1, kKnobPagesOsc, 0, 3}, {23, 2, 2, 0, 0}, {24, 0, 5, 0, 2}, {119, 1, kKnobPagesOsc, 1, 8}}),
          ControllerChunk({{7, 2, 2, 0}, {1, 1, kKnobPagesOsc, 3}}),
          LabelsChunk(2, {{1, groups}}),
          LabelsChunk(1, {{kKnobPagesOsc, {{2, {"Lo", "Hi"}}, {9, {""}}}}}),
          LabelsChunk(0, {}),
          ModuleNamesChunk(1, 0, {{kKnobPagesOsc, "Osc"}}),
          ModuleNamesChunk(0, 0, {})};
}

Bytes KnobPagesPatchFile() { return PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0, KnobPagesPatchChunks()); }

Bytes KnobPagesPerformanceFile() {
  TPerformanceSettingsRecord settings;
  settings.SelectedSlot = 1;
  settings.KeyboardRange = 1;
  settings.MasterClockRun = 1;
  // Each assignment replaces a whole slot record, and fields left out of the braces take the
  // record's defaults.
  settings.Slots[0] = {"Bass"};
  settings.Slots[1] = {"Lead", 1, 1, 1, 2, 17, 60, 72};
  settings.Slots[2] = {"Pad", 1, 0};
  settings.Slots[3] = {"", 0, 0, 0, 0, 0, 0, 59};
  // The last field of a global knob is its slot, counted from 0: 2 is slot C, 1 is slot B.
  return PerformanceFile(PerformanceSettingsChunk(settings), {SlotRun(0), SlotRun(1), SlotRun(2), SlotRun(3)},
                         KnobChunk({{0, 1, 1, 0, 3, 2}, {5, 1, 9, 0, 1, 1}}, true));
}

}  // namespace ps::fixtures
