// The controls model of a patch and a performance from fixture files with the shipped knowledge
// and display rules: knobs by page, row and knob with their parameters and values, morph groups,
// the settings in words, labels, notes, slots and global knobs; absent and damaged chunks.
#include <gtest/gtest.h>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/controls/PatchControls.h"
#include "report/controls/PerformanceControls.h"
#include "report/controls/SettingsWords.h"
#include "support/KnobPagesPatch.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/SmallChunkRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using namespace fixtures;

// Each test gets its own knowledge, loaded from the info directory, and one patch. The fixture
// owns the patch, so a test can still look into it after the controls are made. Members are
// destroyed in reverse order, so Patch goes before Knowledge.
class Controls : public ::testing::Test {
protected:
  void SetUp() override {
    // The sink is dropped when SetUp ends and nothing looks at its messages: a load that went
    // wrong shows only in the expectations of the tests.
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
    // Taken after both loads and not refreshed later. Rules is null before this line, and null is
    // also how SettingsWords is told to do without rules.
    Rules = Knowledge.Snapshot()->DisplayRules();
  }
  std::unique_ptr<TPatch> Load(const std::vector<Bytes>& chunks) { return LoadPatch(chunks, Knowledge.ModuleTable()); }
  // A second call destroys the patch of the call before, so afterwards Patch is the one made last.
  TPatchControls Make(const std::vector<Bytes>& chunks) {
    Patch = Load(chunks);
    return MakePatchControls(*Patch, Rules);
  }
  // For a target whose module is not found the value text is empty, so the result ends in a slash
  // and a space.
  static std::string Named(const TControlTarget& target) {
    return target.ModuleText + " / " + target.ParamText + " / " + target.ValueText;
  }

  TKnowledgeFiles Knowledge{"info"};
  const TDisplayRules* Rules = nullptr;
  std::unique_ptr<TPatch> Patch;
};

TEST_F(Controls, KnobsHaveTheirPlaceTheirParameterAndItsValueAndKeepWhatThePatchLacks) {
  TPatchControls controls = Make(KnobPagesPatchChunks());
  EXPECT_TRUE(controls.KnobStatus.Decoded);
  // This counts the places for knobs, not the assigned ones: 5 pages of 3 rows of 8 knobs make
  // 120, while only four are listed below.
  EXPECT_EQ(controls.KnobCount, 120);
  EXPECT_EQ(controls.ActiveVariation, 1);
  std::vector<std::string> knobs;
  for (const TKnobControl& knob : controls.Knobs)
    knobs.push_back(std::to_string(knob.Index) + " " + knob.Label + " " + Named(knob.Target) + " flag " +
                    std::to_string(knob.Flag));
  // A label is worked out from the index: 23 is page 0, row 2, knob 7, so A3-8; 24 starts page B;
  // 119 = 4 * 24 + 2 * 8 + 7 is the last one, E3-8.
  EXPECT_EQ(knobs, (std::vector<std::string>{"0 A1-1 OscB (Osc) / Pitch M / 100.0 flag 0",
                                             "23 A3-8 Gain / Volume / 0 dB flag 0",
                                             "24 B1-1 not found / not found /  flag 0",
                                             "119 E3-8 OscB (Osc) / Wave / Saw flag 1"}));
  // A knob on a module that the patch lacks is still listed. It keeps the reference as stored, and
  // -1 stands for the value that cannot be read.
  const TKnobControl* missing = controls.FindKnob(24);
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->Target.ModuleFound);
  EXPECT_EQ(missing->Target.Ref, (TParamRef{0, 5, 2}));
  EXPECT_EQ(missing->Target.Value, -1);
  // Knob 1 is a valid place but has no assignment, so it gives null and not an empty control.
  EXPECT_EQ(controls.FindKnob(1), nullptr);
  EXPECT_EQ(controls.FindKnob(119)->Target.Value, 2);

  std::vector<std::string> controllers;
  for (const TControllerControl& controller : controls.Controllers)
    controllers.push_back(std::to_string(controller.Controller) + " " + Named(controller.Target));
  // Controller 7 stands before controller 1, so the list is not sorted by number.
  EXPECT_EQ(controllers, (std::vector<std::string>{"7 Gain / Volume / 0 dB", "1 OscB (Osc) / Pitch M / 100.0"}));

  // Pitch M has a knob, a controller and the morphs of two groups, by group.
  const TParamAssignments* pitch = controls.AssignmentsOf({1, kKnobPagesOsc, 3});
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->Knobs, std::vector<int>{0});
  EXPECT_EQ(pitch->Controllers, std::vector<int>{1});
  ASSERT_EQ(pitch->Morphs.size(), 2u);
  EXPECT_EQ(pitch->Morphs[1].Variation, 1);
  EXPECT_EQ(pitch->Morphs[1].Range, -20);
  // Assignments are found by the reference itself, so the parameter of the missing module, held by
  // knob 24, has them too. A parameter that nothing is assigned to gives null.
  EXPECT_NE(controls.AssignmentsOf({0, 5, 2}), nullptr);
  EXPECT_EQ(controls.AssignmentsOf({1, kKnobPagesOsc, 0}), nullptr);
}

TEST_F(Controls, MorphGroupsHaveTheirNamesDialsModesAndRangesInEachVariation) {
  TPatchControls controls = Make(KnobPagesPatchChunks());
  // All eight groups are there whether or not anything is assigned to them; the last one below has
  // no variations.
  ASSERT_EQ(controls.Morphs.size(), 8u);
  const TMorphGroup& first = controls.Morphs[0];
  EXPECT_EQ(first.Name, "Bright");
  // The active variation's dial and mode.
  EXPECT_EQ(first.Dial, 99);
  EXPECT_EQ(first.DialText, "99");
  EXPECT_EQ(first.ModeText, "Wheel");
  EXPECT_EQ(controls.Morphs[1].ModeText, "Knob");
  // Only variations in which the group moves something are listed, so an entry must be told by its
  // Variation, counted from 0, and not by its place: this group has two entries, the third group
  // has one.
  ASSERT_EQ(first.Variations.size(), 2u);
  EXPECT_EQ(first.Variations[0].Variation, 0);
  ASSERT_EQ(first.Variations[0].Ranges.size(), 1u);
  EXPECT_EQ(first.Variations[0].Ranges[0].Range, 50);
  EXPECT_EQ(Named(first.Variations[0].Ranges[0].Target), "OscB (Osc) / Pitch M / 100.0");
  EXPECT_EQ(first.Variations[1].Variation, 1);
  EXPECT_EQ(first.Variations[1].Ranges[0].Range, -20);
  const TMorphGroup& third = controls.Morphs[2];
  EXPECT_EQ(third.Name, "Keyb");
  ASSERT_EQ(third.Variations.size(), 1u);
  // Ranges are signed: a negative one keeps its sign, down to -127 here.
  EXPECT_EQ(third.Variations[0].Ranges[0].Range, -127);
  EXPECT_EQ(third.Variations[0].Ranges[0].Target.ParamText, "Fm M");
  EXPECT_TRUE(controls.Morphs[7].Variations.empty());
}

TEST_F(Controls, TheSettingsOfEachVariationAreSaidInWords) {
  TPatchControls controls = Make(KnobPagesPatchChunks());
  // Eight variations and the init variation, which is the ninth, at index 8.
  ASSERT_EQ(controls.Settings.size(), 9u);
  // The stored numbers of this variation are volume 100, glide 2, time 28 and octave shift 2.
  // Details follow only a setting that is on: the glide has its time here, but vibrato and
  // arpeggiator, both off, have no rate or range.
  EXPECT_EQ(controls.Settings[0].Words,
            "volume -7.7 dB, glide auto, time 110m, bend on 2 semi, vibrato off, arpeggiator off, octave shift 0, "
            "sustain pedal on");
  EXPECT_FALSE(controls.Settings[0].Active);
  EXPECT_TRUE(controls.Settings[1].Active);
  EXPECT_EQ(controls.Settings[1].Words,
            "volume 0 dB muted, glide off, bend on 2 semi, vibrato wheel, depth 50 cnt, rate 64, arpeggiator on "
            "1/16, up/down, 2 oct, octave shift 0, sustain pedal on");
  // Without the display rules every value is its number; a set the file lacks is left out.
  TPatchSettings::TFields settings = Patch->PatchSettings()->Decode();
  settings.Sets.erase(settings.Sets.begin() + 3);  // the bend
  EXPECT_EQ(SettingsWords(settings, 0, nullptr),
            "volume 100, glide 2, time 28, vibrato 0, arpeggiator 0, octave shift 2, sustain pedal 1");
  // Valid variations are 0 to 8; one beyond them gives an empty text.
  EXPECT_EQ(SettingsWords(settings, 9, Rules), "");
}

TEST_F(Controls, LabelsAndNotesAreThoseOfTheFile) {
  TPatchControls controls = Make(KnobPagesPatchChunks());
  ASSERT_NE(controls.LabelsOf({1, kKnobPagesOsc, 2}), nullptr);
  EXPECT_EQ(*controls.LabelsOf({1, kKnobPagesOsc, 2}), (std::vector<std::string>{"Lo", "Hi"}));
  // An entry of empty labels names nothing; the morph groups' names are no parameter's labels.
  EXPECT_EQ(controls.LabelsOf({1, kKnobPagesOsc, 9}), nullptr);
  EXPECT_EQ(controls.LabelsOf({2, 1, 8}), nullptr);
  // One entry in all: neither the empty labels nor the names of the morph groups are counted.
  EXPECT_EQ(controls.Labels.size(), 1u);
  EXPECT_TRUE(controls.LabelStatus[0].Decoded);
  std::vector<std::string> notes;
  for (const TPlayedNote& note : controls.Notes)
    notes.push_back(note.Name + " " + std::to_string(note.AttackVelocity) + "/" + std::to_string(note.ReleaseVelocity));
  // The notes are not sorted by pitch: E4 comes before C4. The numbers are attack and release
  // velocity.
  EXPECT_EQ(notes, (std::vector<std::string>{"E4 100/0", "C4 90/64", "G4 80/0"}));
}

TEST_F(Controls, AbsentChunksGiveNothingAndOneReadInPartSaysWhereItStopped) {
  // With a description chunk alone, each list stays empty and each status says not present, which
  // is different from damaged.
  TPatchControls none = Make({PatchDescriptionChunk(1, 0, 0, 0, 0)});
  EXPECT_FALSE(none.KnobStatus.Present || none.ControllerStatus.Present || none.NoteStatus.Present);
  EXPECT_TRUE(none.Knobs.empty() && none.Morphs.empty() && none.Settings.empty() && none.Labels.empty());
  // The knob chunk cut inside knob 1's assignment: it stops where knob 1's fields start, after the
  // count (16 bits), knob 0 (20) and knob 1's bit.
  Bytes knobs = KnobChunk({{0, 2, 2, 0, 0}, {1, 2, 7, 0, 0}});
  TPatchControls cut = Make({PatchDescriptionChunk(1, 0, 0, 0, 0), CutChunk(knobs, 5)});
  EXPECT_TRUE(cut.KnobStatus.Damaged());
  // 61 bits lie before the stop, 24 of them ahead of the count. The division rounds down to byte
  // 7, the one in which the stop lies.
  EXPECT_EQ(cut.KnobStatus.StopByte, (24 + 16 + 20 + 1) / 8);
  // What was read before the stop is kept. Knob 0 points to a setting, which has its name even
  // though this patch has no settings chunk.
  ASSERT_EQ(cut.Knobs.size(), 1u);
  EXPECT_EQ(cut.Knobs[0].Label, "A1-1");
  EXPECT_EQ(cut.Knobs[0].Target.ParamText, "Volume");
  // Without the settings chunk no value of a setting; the morph groups stand by the other chunks.
  TPatchControls labelsOnly = Make({PatchDescriptionChunk(1, 0, 0, 0, 0), LabelsChunk(2, {{1, {{8, {"Mine"}}}}})});
  // The label at parameter 8 of the morph settings names the first group. With no settings chunk
  // the dial is -1 and its text empty, so that it cannot be taken for a dial at 0.
  ASSERT_EQ(labelsOnly.Morphs.size(), 8u);
  EXPECT_EQ(labelsOnly.Morphs[0].Name, "Mine");
  EXPECT_EQ(labelsOnly.Morphs[0].Dial, -1);
  EXPECT_EQ(labelsOnly.Morphs[0].DialText, "");
}

TEST_F(Controls, APerformanceGivesItsSlotsWithKeyRangesAsNotesAndItsGlobalKnobsWithTheirSlots) {
  TTempDir dir;
  WriteFile(dir.File("live.prf2"), KnobPagesPerformanceFile());
  TPatch patch;
  TFileDecoder decoder(patch, Knowledge.ModuleTable());
  const TDecodedFile& file = decoder.Decode({dir.File("live.prf2")}, true);
  // Stops the test here, because the pointer is dereferenced on the next line.
  ASSERT_NE(file.Performance, nullptr);
  TPerformanceControls controls = MakePerformanceControls(*file.Performance, Rules);
  EXPECT_TRUE(controls.SettingsStatus.Decoded);
  // Slots are counted from 0, so 1 is slot B.
  EXPECT_EQ(controls.SelectedSlot, 1);
  EXPECT_TRUE(controls.KeyboardRange);
  EXPECT_EQ(controls.MasterClock, 120);
  EXPECT_TRUE(controls.MasterClockRun);
  std::vector<std::string> slots;
  for (const TSlotSettings& slot : controls.Slots)
    slots.push_back(std::string(1, static_cast<char>('A' + slot.Slot)) + " '" + slot.PatchName + "' " +
                    slot.KeyLowName + ".." + slot.KeyHighName + (slot.Enabled ? " enabled" : "") +
                    (slot.Keyboard ? " keyboard" : "") + (slot.Hold ? " hold" : "") + " " + std::to_string(slot.Bank) +
                    ":" + std::to_string(slot.Patch));
  // Key names count from C-1 for note 0, so 60 is C4 and the whole range, 0 to 127, reads C-1..G9.
  // The last pair is bank and patch.
  EXPECT_EQ(slots, (std::vector<std::string>{"A 'Bass' C-1..G9 enabled keyboard 0:0",
                                             "B 'Lead' C4..C5 enabled keyboard hold 2:17", "C 'Pad' C-1..G9 enabled 0:0",
                                             "D '' C-1..B3 0:0"}));
  EXPECT_TRUE(controls.GlobalKnobStatus.Decoded);
  ASSERT_EQ(controls.GlobalKnobs.size(), 2u);
  EXPECT_EQ(controls.GlobalKnobs[0].Slot, 2);
  // The module is looked up in the patch of the knob's own slot: slot 2 finds the module named
  // Slot C.
  EXPECT_EQ(Named(controls.GlobalKnobs[0].Target), "OscB (Slot C) / Pitch M / 0");
  EXPECT_EQ(controls.GlobalKnobs[1].Label, "A1-6");
  EXPECT_EQ(controls.GlobalKnobs[1].Slot, 1);
  // As with the knobs of a patch, a global knob whose module is missing stays in the list with its
  // label and slot.
  EXPECT_FALSE(controls.GlobalKnobs[1].Target.ModuleFound);
}

}  // namespace
}  // namespace ps
