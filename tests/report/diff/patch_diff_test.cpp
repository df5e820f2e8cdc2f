/*
 * Compares pairs of patch and performance files and holds the reported differences to their exact
 * wording, order and stored numbers. A test builds an example, alters a second one and hands the
 * bytes of both to the fixture, which writes them to a temporary directory, decodes each side into
 * its own patch and compares the two under the display rules. Expected texts are mostly compared
 * whole, so a change reported twice or a stray extra one fails as well. Some tests run the
 * patchscope program instead, for its exit status, its text and its JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/diff/PatchDiff.h"
#include "support/ControlsPatch.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using namespace fixtures;

// The example patch in parts, so that a copy can change one of them.
struct TExample {
  uint8_t Voices = 1;
  // A record starts with type, index, column, row and colour: {69, 2, 0, 6, 4, ...} is the ClkDiv
  // with index 2 at column 0, row 6. Cables, parameter sets and names refer to a module by this
  // index, not by its place in the list.
  std::vector<TModuleRecord> Modules = {{7, 1, 0, 0, 0, 0, 0, {}}, {69, 2, 0, 6, 4, 0, 1, {1}}, {4, 3, 1, 0, 1, 0, 0, {}}};
  // Colour, module and connector at one end, then whether that end is an output, then module and
  // connector at the other end. The second cable joins two inputs, which is why it is written with
  // -- and not with an arrow.
  std::vector<TCableRecord> Cables = {{0, 1, 0, 1, 3, 0}, {0, 3, 0, 0, 3, 1}};
  // Each set is a module index and nine variations, the ninth being init. For the oscillator,
  // value 0 is Coarse, value 4 the pitch mode and value 9 the on/off switch.
  std::vector<TParamSetRecord> Sets = {
      {1, std::vector<std::vector<uint8_t>>(9, {64, 64, 1, 0, 0, 0, 0, 0, 2, 1, 0})},
      {2, std::vector<std::vector<uint8_t>>(9, {3})},
      {3, std::vector<std::vector<uint8_t>>(9, {0, 1, 0})}};
  std::vector<std::pair<uint8_t, std::string>> Names = {{1, "Osc"}, {2, "Divider"}, {3, "Speakers"}};
  std::string Notes = "A first patch.";

  // Builds the file anew from the fields at each call, so a test changes the fields first. The FX
  // area has empty lists and no names chunk.
  Bytes File() const {
    TBitWriter text;
    for (char c : Notes) text.Put(8, static_cast<uint8_t>(c));
    return PatchFile("Type=Patch\r\n", 23, 0,
                     {PatchDescriptionChunk(Voices, 416, 0, 0, 12), ModuleListChunk(1, Modules), ModuleListChunk(0, {}),
                      CableListChunk(1, 0, Cables), CableListChunk(0, 0, {}), ModuleParametersChunk(1, 9, Sets),
                      ModuleParametersChunk(0, 9, {}), ModuleNamesChunk(1, 0, Names), Chunk(0x6F, text)});
  }
};

class PatchDiff : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
  }
  // Both files are written over at each call. Their names have no extension, so whether one is a
  // patch or a performance is told by its content.
  std::vector<TDiffChange> Changes(const Bytes& a, const Bytes& b, bool all = false) {
    WriteFile(Dir.File("a"), a);
    WriteFile(Dir.File("b"), b);
    // Both decoded files are needed at once for the comparison, so each side has its own patch and
    // decoder.
    TPatch first, second;
    TFileDecoder one(first, Knowledge.ModuleTable()), two(second, Knowledge.ModuleTable());
    return TPatchDiff(Knowledge.Snapshot()->DisplayRules(), all)
        .Compare(one.Decode({Dir.File("a")}, true), two.Decode({Dir.File("b")}, true));
  }
  // Each change as its heading's parts and its line: "[slot B performance] ~ name: ...".
  std::string Seen(const Bytes& a, const Bytes& b, bool all = false) {
    std::string seen;
    for (const TDiffChange& change : Changes(a, b, all)) {
      // A negative slot marks a change that belongs to no slot, and it gets no prefix; slot 1
      // reads "slot B ".
      std::string slot = change.Slot >= 0 ? std::string("slot ") + static_cast<char>('A' + change.Slot) + " " : "";
      seen += slot + change.Section + " " + change.Sign + " " + change.Text + "\n";
    }
    return seen;
  }

  TKnowledgeFiles Knowledge{"info"};
  TTempDir Dir;
};

// The ground for the tests below: since equal files give nothing, whatever a changed copy reports
// comes from its change.
TEST_F(PatchDiff, AFileAgainstItselfHasNoChanges) {
  EXPECT_TRUE(Changes(TExample().File(), TExample().File()).empty());
}

// Variations are counted from 0 in the data and from 1 in the text: index 2 reads "variation 3". A
// recoloured cable is one change, not one removed and one added. A module removed with its values
// is one change too, although its name stays in the names chunk. A module added without a name
// reads 'invalid_name', and a carriage return in the notes is written as \n.
TEST_F(PatchDiff, EachKindOfChangeIsNamedOnce) {
  struct Row {
    std::function<void(TExample&)> Change;
    std::string Expected;  // section, sign and text of the one change
  } rows[] = {
      {[](TExample& e) { e.Voices = 4; }, "description ~ voices: 1 -> 4"},
      {[](TExample& e) { e.Modules[0].Col = 2, e.Modules[0].Row = 3; },
       "VA ~ module 1 'Osc' (OscB): moved from column 0, row 0 to column 2, row 3"},
      {[](TExample& e) { e.Names[0].second = "Lead"; }, "VA ~ module 1 'Osc' (OscB): renamed 'Osc' -> 'Lead'"},
      {[](TExample& e) { e.Modules[0].Color = 6; }, "VA ~ module 1 'Osc' (OscB): colour 0 -> 6"},
      {[](TExample& e) { e.Modules[1].ModeValues = {0}; }, "VA ~ module 2 'Divider' (ClkDiv): mode DivMode: 1 -> 0 (Toggled -> Gated)"},
      {[](TExample& e) { e.Modules.push_back({7, 4, 2, 0, 0, 0, 0, {}}); }, "VA + module 4 'invalid_name' (OscB) at column 2, row 0"},
      {[](TExample& e) { e.Modules.erase(e.Modules.begin() + 1), e.Sets.erase(e.Sets.begin() + 1); },
       "VA - module 2 'Divider' (ClkDiv) at column 0, row 6"},
      {[](TExample& e) { e.Cables.push_back({1, 2, 0, 1, 3, 1}); },
       "VA + cable Blue ClkDiv (Divider) Out -> 2-Out (Speakers) InR"},
      {[](TExample& e) { e.Cables.erase(e.Cables.begin() + 1); },
       "VA - cable Red 2-Out (Speakers) InL -- 2-Out (Speakers) InR"},
      {[](TExample& e) { e.Cables[0].Color = 4; },
       "VA ~ cable Red OscB (Osc) Out -> 2-Out (Speakers) InL: colour Red -> Green"},
      {[](TExample& e) { e.Sets[0].Variations[2][0] = 70; }, "VA ~ module 1 'Osc' (OscB): Coarse, variation 3: 64 -> 70 (+0  +0 -> +6  +0)"},
      {[](TExample& e) { e.Sets[0].Variations[0][9] = 0; }, "VA ~ module 1 'Osc' (OscB): On/OFF, variation 1: 1 -> 0 (Active -> Muted)"},
      {[](TExample& e) { e.Notes = "A second\rpatch."; }, "notes ~ notes: 'A first patch.' -> 'A second\\npatch.'"},
  };
  for (const Row& row : rows) {
    // A fresh example for each row, so that no row sees the change of another.
    TExample changed;
    row.Change(changed);
    std::vector<TDiffChange> changes = Changes(TExample().File(), changed.File());
    std::string seen;
    for (const TDiffChange& change : changes) seen += change.Section + " " + change.Sign + " " + change.Text + "\n";
    // The whole text is compared, so a row whose one edit led to two reported changes would fail.
    EXPECT_EQ(seen, row.Expected + "\n");
  }
}

// The controls are compared by what they name: a knob moved to another knob is one change, not a
// knob removed and another added.
TEST_F(PatchDiff, EachChangeOfTheControlsIsNamedOnce) {
  // In these records area 2 stands for the patch settings, and the number after it for the
  // section. A setting change is section, parameter, variation, value: {3, 1, 0, 40} sets Glide
  // time to 40 in variation 1. Morphs are held by variation, so Morphs[3] reads "variation 4" and
  // Morphs[8] "variation init".
  struct Row {
    std::function<void(TControlsPatch&)> Change;
    std::string Expected;
    // Asks for the current note and the last notes as well. The same kind of edit is tried with
    // and without it: without it nothing is reported.
    bool All = false;
  } rows[] = {
      {[](TControlsPatch& p) { p.Knobs[0].Knob = 2; },
       "knobs ~ knob A1-1 (0) -> A1-3 (2): VA module 1 'Osc' (OscB), Coarse"},
      {[](TControlsPatch& p) { p.Knobs.erase(p.Knobs.begin() + 1); },
       "knobs - knob A1-2 (1): VA module 3 'Speakers' (2-Out), Dest"},
      {[](TControlsPatch& p) { p.Knobs.push_back({119, 2, 4, 0, 1}); }, "knobs + knob E3-8 (119): settings Bend, Bend range"},
      {[](TControlsPatch& p) { p.Knobs[0].Param = 1; },
       "knobs ~ knob A1-1 (0): VA module 1 'Osc' (OscB), Coarse -> VA module 1 'Osc' (OscB), Fine"},
      {[](TControlsPatch& p) { p.Knobs[1].Flag = 0; }, "knobs ~ knob A1-2 (1): VA module 3 'Speakers' (2-Out), Dest: flag 1 -> 0"},
      {[](TControlsPatch& p) { p.Controllers[2].Param = 0; },
       "controllers ~ controller 1: VA module 1 'Osc' (OscB), Fine -> VA module 1 'Osc' (OscB), Coarse"},
      {[](TControlsPatch& p) { p.Controllers.push_back({20, 2, 3, 1}); }, "controllers + controller 20: settings Glide, Glide time"},
      {[](TControlsPatch& p) { p.Morphs[3][0].Range = 30; },
       "morphs ~ morph 1 'Wheel', variation 4: VA module 1 'Osc' (OscB), Coarse: range 20 -> 30"},
      {[](TControlsPatch& p) { p.Morphs[8].clear(); },
       "morphs - morph 1 'Wheel', variation init: VA module 1 'Osc' (OscB), Coarse, range 20"},
      {[](TControlsPatch& p) { p.SettingChanges = {{3, 1, 0, 40}}; },
       "settings ~ Glide: Glide time, variation 1: 28 -> 40 (110m -> 227m)"},
      {[](TControlsPatch& p) { p.SettingChanges = {{6, 0, 1, 1}}; }, "settings ~ Arp: Arp on, variation 2: 0 -> 1 (Off -> On)"},
      {[](TControlsPatch& p) { p.UserLabels[0].Entries[0].Labels = {"Aux", "Mon"}; },
       "labels ~ VA module 3 'Speakers' (2-Out), Dest: labels 'Main' -> 'Aux', 'Mon'"},
      {[](TControlsPatch& p) { p.Groups[1] = "Velo"; }, "labels ~ settings Morph, Morph2 mode: labels 'Vel' -> 'Velo'"},
      // What playing changes only when asked for.
      {[](TControlsPatch& p) { p.Note.Note = 60; }, ""},
      {[](TControlsPatch& p) { p.Note.Note = 60, p.LastNotes = {{60, 100, 0}, {62, 90, 0}}; },
       "current note ~ note: 64 -> 60\ncurrent note ~ last notes: 64 (0, 0) -> 60 (100, 0), 62 (90, 0)", true},
  };
  for (const Row& row : rows) {
    TControlsPatch changed;
    row.Change(changed);
    // An empty expectation means no change at all, so the line end is added only where a text is
    // expected.
    EXPECT_EQ(Seen(TControlsPatch().File(), changed.File(), row.All), row.Expected + (row.Expected.empty() ? "" : "\n"));
  }
  // Even with the notes compared, equal patches give nothing, so the note changes above come from
  // the edits alone.
  EXPECT_EQ(Seen(TControlsPatch().File(), TControlsPatch().File(), true), "");
}

// A change of the controls tells programs the parameter it names, the knob, controller or morph
// group, and the numbers before and after; on the command line --all adds the current note.
TEST_F(PatchDiff, ControlChangesSayWhatTheyName) {
  TControlsPatch changed;
  changed.Knobs[0].Knob = 2;
  changed.SettingChanges = {{3, 1, 0, 40}};
  std::vector<TDiffChange> changes = Changes(TControlsPatch().File(), changed.File());
  // Stops the test before the list is indexed. The setting comes first although the knob was
  // edited first: the order is that of the sections.
  ASSERT_EQ(changes.size(), 2u);
  const TDiffChange& setting = changes[0];
  // For a setting, ModuleIndex is the number of its section. Variation counts from 0 here, while
  // the text for people says variation 1.
  EXPECT_EQ(std::tie(setting.Area, setting.ModuleIndex, setting.Param, setting.ParamName, setting.Variation),
            std::make_tuple("settings", 3, 1, "Glide time", 0));
  // The numbers as stored, not the shown times of 110m and 227m.
  EXPECT_EQ(std::tie(setting.Old, setting.New), std::make_tuple(28, 40));
  const TDiffChange& knob = changes[1];
  // Area, ModuleIndex and Param say what the knob turns, and Control is the knob's place before
  // the move.
  EXPECT_EQ(std::tie(knob.Kind, knob.Area, knob.ModuleIndex, knob.Param, knob.ParamName, knob.Control),
            std::make_tuple("knobMoved", "VA", 1, 0, "Coarse", 0));
  // For a moved knob these are its places, A1-1 and A1-3, and not values of the parameter.
  EXPECT_EQ(std::tie(knob.Old, knob.New), std::make_tuple(0, 2));

  TControlsPatch played;
  played.Note.Note = 60;
  WriteFile(Dir.File("a.pch2"), TControlsPatch().File());
  WriteFile(Dir.File("played.pch2"), played.File());
  // Patches that differ only in the note being played count as the same unless --all is given:
  // status 0 here, 1 below.
  EXPECT_EQ(RunProgram("patchscope", {"diff", Dir.File("a.pch2"), Dir.File("played.pch2")}).Status, 0);
  auto all = RunProgram("patchscope", {"diff", "--all", "--format", "json", Dir.File("a.pch2"), Dir.File("played.pch2")});
  EXPECT_EQ(all.Status, 1);
  // Fields that do not apply to a change are written as null and not left out, so a reader finds
  // the same keys each time.
  EXPECT_NE(all.Out.find(R"("section":"current note","sign":"~","kind":"noteChanged","text":"note: 64 -> 60",)"
                         R"("moduleIndex":null,"param":null,"paramName":null,"variation":null,"old":64,"new":60,)"
                         R"("area":null,"control":null})"),
            std::string::npos)
      << all.Out;
}

// A chunk one side could not read to its end is marked, not compared.
TEST_F(PatchDiff, ControlsOneSideCouldNotReadAreMarked) {
  std::vector<Bytes> cut = TControlsPatch().Chunks();
  // The knob assignments are the chunk at index 10 of Chunks(). A chunk added before them in the
  // fixture would move this index.
  cut[10] = CutChunk(cut[10], 3);
  // Only the knobs are marked: the other controls are compared as usual and are equal.
  EXPECT_EQ(Seen(TControlsPatch().File(), PatchFile("Type=Patch\r\n", 23, 0, cut)),
            "knobs ? knob assignments (0x62): not decoded in B\n");
}

TEST_F(PatchDiff, PerformancesCompareTheirSettingsAndGlobalKnobs) {
  TControlsPerformance changed;
  changed.Settings.MasterClock = 140;
  changed.Settings.Slots[1].PatchName = "Bass";
  changed.Settings.Slots[3].KeyLow = 48;
  // With eight knobs to a row, knob 8 is the first one of the second row, A2-1.
  changed.GlobalKnobs[1].Knob = 8;
  // Changes of the whole performance come first, then those of each slot, then the global knobs,
  // which stand under the slot they control.
  EXPECT_EQ(Seen(TControlsPerformance().File(), changed.File()),
            "performance ~ master clock: 120 -> 140\n"
            "slot B performance ~ name: 'Slot B' -> 'Bass'\n"
            "slot D performance ~ lowest key: 36 -> 48\n"
            "slot C global knobs ~ knob A1-2 (1) -> A2-1 (8): slot C VA module 1 'Slot C' (OscB), Fine\n");
}

// A value reads as the instrument shows it, by the other values of its variation: in frequency
// mode (parameter 4) an oscillator's pitch is in Hz.
TEST_F(PatchDiff, ValuesReadAsTheInstrumentShowsThem) {
  TExample tuned;
  // Set in all variations and before the copy is made, so both files are in frequency mode and
  // only the pitch differs.
  for (auto& values : tuned.Sets[0].Variations) values[4] = 1, values[0] = 69;
  TExample octave = tuned;
  octave.Sets[0].Variations[3][0] = 81;
  std::vector<TDiffChange> changes = Changes(tuned.File(), octave.File());
  ASSERT_EQ(changes.size(), 1u);
  // From 69 to 81 are twelve semitones, one octave, so the frequency doubles from 440 to 880 Hz.
  EXPECT_EQ(changes[0].Text, "module 1 'Osc' (OscB): Coarse, variation 4: 69 -> 81 (440.0Hz -> 880.0Hz)");
}

// A value change tells programs where it is and what the stored numbers were.
TEST_F(PatchDiff, ChangesSayWhereTheyAreAndTheStoredValues) {
  TExample changed;
  changed.Sets[0].Variations[2][0] = 70;
  changed.Voices = 3;
  std::vector<TDiffChange> changes = Changes(TExample().File(), changed.File());
  // Voices come first though they were changed last, because the description is reported before
  // the modules.
  ASSERT_EQ(changes.size(), 2u);
  // Programs get this fixed name; the text for people says "voices".
  EXPECT_EQ(changes[0].ParamName, "voiceCount");
  EXPECT_EQ(changes[0].Old, 1);
  EXPECT_EQ(changes[0].New, 3);
  const TDiffChange& value = changes[1];
  // The index stored in the file, which is 1 for the first module, and not its place in the list.
  EXPECT_EQ(value.ModuleIndex, 1);
  EXPECT_EQ(value.Param, 0);
  EXPECT_EQ(value.ParamName, "Coarse");
  EXPECT_EQ(value.Variation, 2);
  EXPECT_EQ(value.Old, 64);
  EXPECT_EQ(value.New, 70);
}

// B's module list runs past its stored bits: everything from there on is not decoded in B, which
// is said once per chunk and not compared, rather than every module removed or renamed.
TEST_F(PatchDiff, WhatOneSideDidNotDecodeIsMarkedNotCompared) {
  TExample example;
  // The 200 makes the module list ask for more than its three records hold. The cable list after
  // it is whole, but reading has stopped by then, so it is marked as well.
  Bytes cut = PatchFile("Type=Patch\r\n", 23, 0,
                        {PatchDescriptionChunk(1, 416, 0, 0, 12), ModuleListChunk(1, example.Modules, 200),
                         ModuleListChunk(0, {}), CableListChunk(1, 0, example.Cables)});
  std::string seen;
  for (const TDiffChange& change : Changes(example.File(), cut)) seen += change.Section + " " + change.Sign + " " + change.Text + "\n";
  // The description was read before the stop and is equal, so it has no line. Chunks that A lacks
  // too, such as the FX names and the knobs, are marked all the same: the mark depends on where B
  // stopped, not on what A has.
  EXPECT_EQ(seen,
            "VA ? module list (0x4A): not decoded in B\n"
            "VA ? cable list (0x52): not decoded in B\n"
            "VA ? parameter values (0x4D): not decoded in B\n"
            "VA ? module names (0x5A): not decoded in B\n"
            "FX ? module list (0x4A): not decoded in B\n"
            "FX ? cable list (0x52): not decoded in B\n"
            "FX ? parameter values (0x4D): not decoded in B\n"
            "FX ? module names (0x5A): not decoded in B\n"
            "notes ? notes (0x6F): not decoded in B\n"
            "settings ? patch settings (0x4D): not decoded in B\n"
            "knobs ? knob assignments (0x62): not decoded in B\n"
            "controllers ? controller assignments (0x60): not decoded in B\n"
            "morphs ? morph assignments (0x65): not decoded in B\n"
            "labels ? first parameter labels (0x5B): not decoded in B\n"
            "labels ? second parameter labels (0x5B): not decoded in B\n"
            "labels ? third parameter labels (0x5B): not decoded in B\n");
  WriteFile(Dir.File("a.pch2"), example.File());
  WriteFile(Dir.File("cut.pch2"), cut);
  auto run = RunProgram("patchscope", {"diff", Dir.File("a.pch2"), Dir.File("cut.pch2")});
  // A side that could not be read in full counts as different, even though no change of value is
  // listed.
  EXPECT_EQ(run.Status, 1);
  // The reason stands right under the name of the file it belongs to.
  EXPECT_NE(run.Out.find("+++ " + Dir.File("cut.pch2") + "\nB: decoding stopped at chunk 0x4A (byte "), std::string::npos)
      << run.Out;
  auto json = RunProgram("patchscope", {"diff", "--format", "json", Dir.File("a.pch2"), Dir.File("cut.pch2")});
  EXPECT_NE(json.Out.find(R"("decodingStopped":"decoding stopped at chunk 0x4A)"), std::string::npos) << json.Out;
}

TEST_F(PatchDiff, PerformancesAreComparedSlotBySlot) {
  // SlotRun gives the chunks of one slot, the description at index 0. Only slot B gets another
  // number of voices, so a change in any other slot would be an error.
  std::vector<Bytes> slotB = SlotRun(1);
  slotB[0] = PatchDescriptionChunk(6, 416, 0, 0, 12);
  std::vector<TDiffChange> changes = Changes(ExamplePerformanceFile(),
                                             PerformanceFile({SlotRun(0), slotB, SlotRun(2), SlotRun(3)}));
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Slot, 1);
  EXPECT_EQ(changes[0].Text, "voices: 2 -> 6");
  // A patch against a performance: only the type is worth saying.
  changes = Changes(TExample().File(), ExamplePerformanceFile());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Text, "file type: patch -> performance");
}

TEST_F(PatchDiff, TheCommandLineSaysSameDifferentOrTrouble) {
  WriteFile(Dir.File("a.pch2"), TExample().File());
  WriteFile(Dir.File("same.pch2"), TExample().File());
  TExample changed;
  changed.Voices = 2;
  WriteFile(Dir.File("b.pch2"), changed.File());
  WriteFile(Dir.File("p.prf2"), ExamplePerformanceFile());
  std::vector<Bytes> slotC = SlotRun(2);
  // The module names are at index 4 of the slot's chunks; the rest of slot C stays the same.
  slotC[4] = ModuleNamesChunk(1, 0, {{1, "Renamed"}});
  WriteFile(Dir.File("q.prf2"), PerformanceFile({SlotRun(0), SlotRun(1), slotC, SlotRun(3)}));

  auto same = RunProgram("patchscope", {"diff", Dir.File("a.pch2"), Dir.File("same.pch2")});
  // The status follows the diff command: 0 for the same, 1 for different, 2 for trouble. Equal
  // files print nothing, not even their names.
  EXPECT_EQ(same.Status, 0);
  EXPECT_EQ(same.Out, "");
  auto different = RunProgram("patchscope", {"diff", Dir.File("a.pch2"), Dir.File("b.pch2")});
  EXPECT_EQ(different.Status, 1);
  // The whole output: both file names, the section in brackets as a heading, then its changes.
  EXPECT_EQ(different.Out, "--- " + Dir.File("a.pch2") + "\n+++ " + Dir.File("b.pch2") + "\n[description]\n~ voices: 1 -> 2\n");
  auto slots = RunProgram("patchscope", {"diff", Dir.File("p.prf2"), Dir.File("q.prf2")});
  EXPECT_EQ(slots.Status, 1);
  EXPECT_NE(slots.Out.find("[slot C VA]\n~ module 1 'Slot C' (OscB): renamed 'Slot C' -> 'Renamed'\n"), std::string::npos)
      << slots.Out;
  auto json = RunProgram("patchscope", {"diff", "--format", "json", Dir.File("p.prf2"), Dir.File("q.prf2")});
  // JSON gives the slot as the letter C, not as the number 2 that the change holds inside the
  // program.
  EXPECT_NE(json.Out.find(R"("same":false,"changes":[{"slot":"C","section":"VA","sign":"~","kind":"moduleRenamed")"),
            std::string::npos)
      << json.Out;
  auto trouble = RunProgram("patchscope", {"diff", Dir.File("a.pch2"), Dir.File("missing.pch2")});
  // A file that cannot be opened must not look like a difference, so it has its own status, and
  // the message goes to the error output with the file's name and the system's reason.
  EXPECT_EQ(trouble.Status, 2);
  EXPECT_NE(trouble.Err.find("missing.pch2: Could not parse patch: No such file or directory"), std::string::npos);
}

}  // namespace
}  // namespace ps
