/*
 * Builds a patch file and a performance file in memory for tests of controls. The constructors
 * fill in defaults, and File() encodes what the members hold when it is called, so changes must be
 * made before that.
 */
#include "support/ControlsPatch.h"

#include "support/FileFixtures.h"

namespace ps::fixtures {

TControlsPatch::TControlsPatch() {
  // All 9 variations get one morph entry, and the first gets a second one, so that variation 0
  // differs from the rest.
  for (int v = 0; v < 9; ++v) Morphs.push_back({{1, 1, 0, 0, 20}});
  Morphs[0].push_back({1, 3, 0, 1, -10});
}

std::vector<Bytes> TControlsPatch::Chunks() const {
  std::vector<TParamSetRecord> settings;
  for (size_t m = 0; m < Settings.size(); ++m)
    settings.push_back({static_cast<uint8_t>(m + 1), std::vector<std::vector<uint8_t>>(9, Settings[m])});
  // Applied after the copies above, so a change touches a single variation. Module counts from 1:
  // module 2 is settings[1]. It must name an existing module, variation and parameter, as the
  // indexes are not checked.
  for (const TSettingChange& change : SettingChanges)
    settings[static_cast<size_t>(change.Module - 1)].Variations[static_cast<size_t>(change.Variation)][static_cast<size_t>(change.Param)] =
        static_cast<uint8_t>(change.Value);
  std::vector<TLabelEntryRecord> groups;
  for (size_t g = 0; g < Groups.size(); ++g) groups.push_back({static_cast<uint8_t>(8 + g), {Groups[g]}});
  std::vector<TParamSetRecord> values = {{1, std::vector<std::vector<uint8_t>>(9, {64, 64, 1, 0, 0, 0, 0, 0, 2, 1, 0})},
                                         {2, std::vector<std::vector<uint8_t>>(9, {3})},
                                         {3, std::vector<std::vector<uint8_t>>(9, {0, 1, 0})}};
  // Chunks for location 0 are written with empty contents, not left out.
  return {PatchDescriptionChunk(1, 416, 0, 0, 12),
          ModuleListChunk(1, Modules),
          ModuleListChunk(0, {}),
          CurrentNoteChunk(Note, LastNotes),
          CableListChunk(1, 0, {}),
          CableListChunk(0, 0, {}),
          ModuleParametersChunk(2, 9, settings),
          ModuleParametersChunk(1, 9, values),
          ModuleParametersChunk(0, 9, {}),
          MorphChunk(Morphs),
          KnobChunk(Knobs),
          ControllerChunk(Controllers),
          LabelsChunk(2, {{1, groups}}),
          LabelsChunk(1, UserLabels),
          LabelsChunk(0, {}),
          ModuleNamesChunk(1, 0, Names),
          ModuleNamesChunk(0, 0, {}),
          TextPadChunk("A patch with controls.")};
}

Bytes TControlsPatch::File() const { return PatchFile("Type=Patch\r\n", 23, 0, Chunks()); }

TControlsPerformance::TControlsPerformance() {
  Settings.SelectedSlot = 1;
  Settings.MasterClock = 120;
  // Gives the names Slot A to Slot D. The last slot then differs from the others, being disabled
  // and having keys 36 to 60.
  for (int s = 0; s < 4; ++s) Settings.Slots[static_cast<size_t>(s)].PatchName = std::string("Slot ") + static_cast<char>('A' + s);
  Settings.Slots[3].Enabled = 0;
  Settings.Slots[3].KeyLow = 36;
  Settings.Slots[3].KeyHigh = 60;
}

Bytes TControlsPerformance::File() const {
  return PerformanceFile(PerformanceSettingsChunk(Settings), {SlotRun(0), SlotRun(1), SlotRun(2), SlotRun(3)},
                         KnobChunk(GlobalKnobs, true));
}

}  // namespace ps::fixtures
