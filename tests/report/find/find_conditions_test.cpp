/*
 * Builds search conditions, matches them against small files that are written to a temporary
 * directory and decoded again, and checks which files match, in which slot and for which reasons.
 * The base fixture loads the knowledge and holds the files; its helper runs one set of conditions
 * over all of them and returns the matches as one string, so most tests are tables of conditions
 * and expected strings. The derived fixture exchanges the files for ones with knobs, controllers,
 * morphs and labels. Further tests cover values that must be refused while a condition is being
 * set, and the agreement with the library statistics over a corpus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "common/Errors.h"
#include "format/BatchFiles.h"
#include "format/FileDecoder.h"
#include "report/find/FindConditions.h"
#include "report/stats/LibraryStats.h"
#include "support/ControlsPatch.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using namespace fixtures;

// The example patch (OscB, ClkDiv, 2-Out; Synth, 1 voice, poly, two red cables, "A first patch."),
// a performance of four slots (one OscB each, voices 1 to 4, names and notes "Slot A" ...), a
// damaged file and a patch whose decoding stops early.
class FindConditions : public ::testing::Test {
protected:
  // The knowledge has to be loaded before a test builds its conditions, since module names,
  // parameter names and display texts are looked up in it.
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
    // The order counts: Matches walks this list from front to back, so every expected string names
    // its files in this order.
    Files = {{"example", ExamplePatchFile()},
             {"performance", ExamplePerformanceFile()},
             {"damaged", DamagedPatchFile()},
             {"stopped", PatchFile("", 23, 0, BrokenSlotRun())}};
  }
  // Which of the files match, by name, with the slot of a performance's match.
  std::string Matches(const std::function<void(TFindConditions&)>& set) {
    // One set of conditions serves all the files of a call, so matching one file must leave
    // nothing behind that changes the answer for the next.
    TFindConditions conditions;
    set(conditions);
    std::string matches;
    for (const auto& [name, bytes] : Files) {
      WriteFile(Dir.File(name), bytes);
      // A patch and a decoder of its own for each file, so nothing decoded from the previous file
      // can take part in a match.
      TPatch patch;
      TFileDecoder decoder(patch, Knowledge.ModuleTable());
      TFindMatch match;
      // The damaged file goes through Match like the others: its damage is part of the decoded
      // result, and one condition looks for exactly that.
      if (!conditions.Match(decoder.Decode({Dir.File(name)}, true), match)) continue;
      matches += (matches.empty() ? "" : " ") + name;
      // A slot below 0 means that the match belongs to the file as a whole, and the name stands
      // alone. Otherwise the slot becomes a letter: slot 2 of the performance gives
      // "performance:C".
      if (match.Slot >= 0) matches += std::string(":") + static_cast<char>('A' + match.Slot);
      // Checked for every match in every table, so a new kind of condition that gives no reason
      // fails here without a test of its own.
      EXPECT_FALSE(match.Reasons.empty()) << name;
    }
    // Stays empty when no file matches, which is what the rows with an empty expected string ask
    // for.
    return matches;
  }

  TKnowledgeFiles Knowledge{"info"};
  TTempDir Dir;
  // A vector of pairs and not a map, because the files have to keep the order they are listed in.
  std::vector<std::pair<std::string, Bytes>> Files;
};

// Conditions in one row must all hold, and for a performance they must hold in the same slot, of
// which the first is reported: OscB is in all four slots and gives A, voices 2..3 fit B and C and
// give B. Modules are found by short name, long name or type number, and names without regard to
// case, but a display text has to agree in case: "Saw" matches and "saw" does not.
TEST_F(FindConditions, EachConditionMatchesWhatItNames) {
  const TModuleKnowledgeTable* table = Knowledge.ModuleTable();
  const TDisplayRules* rules = Knowledge.Snapshot()->DisplayRules();
  struct Row {
    // Only a label for the failure message. Nothing parses it, so it has to be kept in step with
    // the calls in Set by hand.
    const char* Conditions;
    std::function<void(TFindConditions&)> Set;
    std::string Expected;
  } rows[] = {
      {"--module OscB", [&](TFindConditions& c) { c.AddModule("oscb", table); }, "example performance:A stopped"},
      {"--module 'Clock Divider'", [&](TFindConditions& c) { c.AddModule("Clock Divider", table); }, "example"},
      {"--module 69", [&](TFindConditions& c) { c.AddModule("69", table); }, "example"},
      {"--module OscB --module 2-Out", [&](TFindConditions& c) { c.AddModule("OscB", table), c.AddModule("2-Out", table); },
       "example"},
      {"--module-count 3", [](TFindConditions& c) { c.SetModuleCount("3"); }, "example"},
      {"--min-modules 2", [](TFindConditions& c) { c.SetMinModules("2"); }, "example"},
      {"--max-modules 1", [](TFindConditions& c) { c.SetMaxModules("1"); }, "performance:A stopped"},
      {"--category synth", [](TFindConditions& c) { c.SetCategory("synth"); }, "example performance:A stopped"},
      {"--category Lead", [](TFindConditions& c) { c.SetCategory("Lead"); }, ""},
      {"--voices 2..3", [](TFindConditions& c) { c.SetVoices("2..3"); }, "performance:B stopped"},
      {"--voices 4", [](TFindConditions& c) { c.SetVoices("4"); }, "performance:D"},
      {"--mono-poly poly", [](TFindConditions& c) { c.SetMonoPoly("poly"); }, "example performance:A stopped"},
      {"--mono-poly mono", [](TFindConditions& c) { c.SetMonoPoly("mono"); }, ""},
      // The stopped patch's cable list is cut short: the cables read before the end count.
      {"--cable-color red", [](TFindConditions& c) { c.SetCableColour("red"); }, "example stopped"},
      {"--cable-color blue", [](TFindConditions& c) { c.SetCableColour("blue"); }, ""},
      {"--name DIVID", [](TFindConditions& c) { c.SetName("DIVID"); }, "example"},
      {"--name 'slot c'", [](TFindConditions& c) { c.SetName("slot c"); }, "performance:C"},
      {"--notes first", [](TFindConditions& c) { c.SetNotes("first"); }, "example"},
      {"--notes '^Slot D'", [](TFindConditions& c) { c.SetNotes("^Slot D"); }, "performance:D"},
      {"--version 23", [](TFindConditions& c) { c.SetVersion("23"); }, "example performance stopped"},
      {"--version 22", [](TFindConditions& c) { c.SetVersion("22"); }, ""},
      {"--performance", [](TFindConditions& c) { c.SetPerformance(true); }, "performance"},
      {"--patch", [](TFindConditions& c) { c.SetPerformance(false); }, "example stopped"},
      {"--damaged", [](TFindConditions& c) { c.SetDamaged(); }, "damaged"},
      {"--stopped", [](TFindConditions& c) { c.SetStopped(); }, "stopped"},
      {"--performance --voices 3", [](TFindConditions& c) { c.SetPerformance(true), c.SetVoices("3"); }, "performance:C"},
      {"--patch --voices 3", [](TFindConditions& c) { c.SetPerformance(false), c.SetVoices("3"); }, ""},
      // The OscB of the example and the slots play a saw (Wave, parameter 8, is 2) in every variation;
      // the stopped patch's values are not read.
      {"--param OscB.Wave=2", [&](TFindConditions& c) { c.AddParam("OscB.Wave=2", table); }, "example performance:A"},
      {"--param oscb.wave=0..1", [&](TFindConditions& c) { c.AddParam("oscb.wave=0..1", table); }, ""},
      {"--text OscB.Wave=Saw", [&](TFindConditions& c) { c.AddText("OscB.Wave=Saw", table, rules); },
       "example performance:A"},
      {"--text OscB.Wave=saw", [&](TFindConditions& c) { c.AddText("OscB.Wave=saw", table, rules); }, ""},
      {"--text OscB.Wave=Saw --variation 3",
       [&](TFindConditions& c) { c.AddText("OscB.Wave=Saw", table, rules), c.SetVariation("3"); },
       "example performance:A"},
      {"--param ClkDiv.DivMode=1", [&](TFindConditions& c) { c.AddParam("ClkDiv.DivMode=1", table); }, "example"},
      {"--text ClkDiv.DivMode=Toggled", [&](TFindConditions& c) { c.AddText("ClkDiv.DivMode=Toggled", table, rules); },
       "example"},
      {"--param OscB.Wave=2 --text 2-Out.Dest='Out 1/2'",
       [&](TFindConditions& c) { c.AddParam("OscB.Wave=2", table), c.AddText("2-Out.Dest=Out 1/2", table, rules); },
       "example"},
  };
  // Each row starts from empty conditions, so the rows can be reordered or removed without
  // changing one another's result.
  for (const Row& row : rows) EXPECT_EQ(Matches(row.Set), row.Expected) << row.Conditions;
}

// The patch with controls, a copy with the arpeggiator on in its active variation (1) and its
// knobs, controllers, morphs and user labels gone, and a performance at 120 BPM whose global knobs
// turn slot A's and slot C's OscB.
class FindControls : public FindConditions {
protected:
  // The base has to run first, because it loads the knowledge; its files are then replaced as a
  // whole.
  void SetUp() override {
    FindConditions::SetUp();
    TControlsPatch arp;
    arp.SettingChanges = {{6, 0, 0, 1}};
    arp.Knobs.clear(), arp.Controllers.clear(), arp.UserLabels.clear();
    // Empties the list of each variation but keeps the variations themselves, so the patch has as
    // many of them as before.
    for (auto& variation : arp.Morphs) variation.clear();
    Files = {{"controls", TControlsPatch().File()}, {"arp", arp.File()}, {"live", TControlsPerformance().File()}};
  }
};

// A global knob belongs to the performance but turns a parameter in one slot, and that slot is the
// one reported: A for Coarse, C for Fine. Tempo is a fact of the whole performance, so alone it
// gives "live" without a slot, and together with a knob it takes the knob's slot, "live:C".
TEST_F(FindControls, EachConditionMatchesWhatItNames) {
  const TModuleKnowledgeTable* table = Knowledge.ModuleTable();
  struct Row {
    const char* Conditions;
    std::function<void(TFindConditions&)> Set;
    std::string Expected;
  } rows[] = {
      {"--knob OscB", [&](TFindConditions& c) { c.AddKnob("OscB", table); }, "controls live:A"},
      {"--knob oscb:coarse", [&](TFindConditions& c) { c.AddKnob("oscb:coarse", table); }, "controls live:A"},
      // Slot C's global knob turns its Fine.
      {"--knob OscB:Fine", [&](TFindConditions& c) { c.AddKnob("OscB:Fine", table); }, "live:C"},
      {"--knob '2 Outputs'", [&](TFindConditions& c) { c.AddKnob("2 Outputs", table); }, "controls"},
      {"--knob 2-Out:Pad", [&](TFindConditions& c) { c.AddKnob("2-Out:Pad", table); }, ""},
      {"--knob ClkDiv", [&](TFindConditions& c) { c.AddKnob("ClkDiv", table); }, ""},
      {"--knob OscB --knob 2-Out", [&](TFindConditions& c) { c.AddKnob("OscB", table), c.AddKnob("2-Out", table); }, "controls"},
      {"--controller 1", [](TFindConditions& c) { c.AddController("1"); }, "controls"},
      {"--controller 7 --controller 17", [](TFindConditions& c) { c.AddController("7"), c.AddController("17"); }, "controls"},
      {"--controller 2", [](TFindConditions& c) { c.AddController("2"); }, ""},
      {"--morphed", [](TFindConditions& c) { c.SetMorphed(); }, "controls"},
      {"--label MAIN", [](TFindConditions& c) { c.SetLabel("MAIN"); }, "controls"},
      // The names of the morph groups are no labels of the user's own.
      {"--label wheel", [](TFindConditions& c) { c.SetLabel("wheel"); }, ""},
      {"--arpeggiator", [](TFindConditions& c) { c.SetArpeggiator(); }, "arp"},
      {"--tempo 100..130", [](TFindConditions& c) { c.SetTempo("100..130"); }, "live"},
      {"--tempo 140", [](TFindConditions& c) { c.SetTempo("140"); }, ""},
      {"--tempo 120 --knob OscB:Fine", [&](TFindConditions& c) { c.SetTempo("120"), c.AddKnob("OscB:Fine", table); }, "live:C"},
  };
  for (const Row& row : rows) EXPECT_EQ(Matches(row.Set), row.Expected) << row.Conditions;
}

// Why a file matched, a line per condition.
TEST_F(FindControls, ReasonsNameTheControl) {
  const TModuleKnowledgeTable* table = Knowledge.ModuleTable();
  // Set up by hand instead of through Matches, which returns only names and slots and drops the
  // reasons.
  TFindConditions conditions;
  conditions.AddKnob("OscB:Coarse", table);
  conditions.AddController("7");
  conditions.SetMorphed();
  // Two letters from inside "Main": the reason has to quote the whole label that was found, not
  // the text that was searched for.
  conditions.SetLabel("ai");
  WriteFile(Dir.File("controls"), TControlsPatch().File());
  TPatch patch;
  TFileDecoder decoder(patch, table);
  TFindMatch match;
  // Stops the test when nothing matches, as there would be no reasons worth comparing.
  ASSERT_TRUE(conditions.Match(decoder.Decode({Dir.File("controls")}, true), match));
  // The whole list is compared, so the number and order of the reasons count as well as their
  // wording.
  EXPECT_EQ(match.Reasons, (std::vector<std::string>{
                               "knob OscB:Coarse: knob A1-1 (0): VA module 1 'Osc' (OscB): Coarse",
                               "controller 7: settings Gain: Volume",
                               "morphed: morph 1 moves VA module 1 'Osc' (OscB): Coarse in variation 1",
                               "label 'Main': VA module 3 'Speakers' (2-Out): Dest",
                           }));
}

// No file is matched here: each value has to be refused by the call that sets it. The entries
// include the values just outside a range, such as variations 0 and 9 and controller 128.
TEST_F(FindConditions, ValuesThatNameNothingAreRefused) {
  const TModuleKnowledgeTable* table = Knowledge.ModuleTable();
  std::vector<std::function<void(TFindConditions&)>> bad = {
      [&](TFindConditions& c) { c.AddModule("Bogus", table); },
      [](TFindConditions& c) { c.SetVoices("x"); },
      [](TFindConditions& c) { c.SetVoices("2.."); },
      [](TFindConditions& c) { c.SetCategory("Noise"); },
      [](TFindConditions& c) { c.SetMonoPoly("stereo"); },
      [](TFindConditions& c) { c.SetCableColour("black"); },
      [](TFindConditions& c) { c.SetNotes("("); },
      [](TFindConditions& c) { c.SetModuleCount("-1"); },
      // Empty ranges match nothing: a mistake to say, not a search that finds no file.
      [](TFindConditions& c) { c.SetVoices("5..2"); },
      [](TFindConditions& c) {
        // Either limit is a valid condition alone. Only together do they leave no possible count,
        // so the refusal depends on what was set before.
        c.SetMinModules("5");
        c.SetMaxModules("2");
      },
      [&](TFindConditions& c) { c.AddParam("OscB.Wave=3..1", table); },
      [&](TFindConditions& c) { c.AddParam("OscB.Wave", table); },
      [&](TFindConditions& c) { c.AddParam("OscB.Wave=x", table); },
      [&](TFindConditions& c) { c.AddParam("Oscillator.Wave=2", table); },
      [&](TFindConditions& c) { c.AddText("OscB.Colour=Red", table, nullptr); },
      [](TFindConditions& c) { c.SetVariation("9"); },
      [](TFindConditions& c) { c.SetVariation("0"); },
      [&](TFindConditions& c) { c.AddKnob("Oscillator", table); },
      [&](TFindConditions& c) { c.AddKnob("OscB:Colour", table); },
      [](TFindConditions& c) { c.AddController("x"); },
      [](TFindConditions& c) { c.AddController("128"); },
      [](TFindConditions& c) { c.SetTempo("200..100"); },
      [](TFindConditions& c) { c.SetTempo("fast"); },
  };
  // The entries have no label, so a failure prints the position in the list, counted from 0.
  for (size_t i = 0; i < bad.size(); ++i) {
    // New conditions for each entry, so that a limit left by an earlier one cannot cause the
    // exception.
    TFindConditions conditions;
    EXPECT_THROW(bad[i](conditions), EConvertError) << i;
  }
}

// Over the corpus, the files that find has for each module type are those that stats counts.
TEST(FindOverTheCorpus, ModuleMatchesAgreeWithTheStatsTable) {
  std::filesystem::path corpus = CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  TStringsSink sink;
  TKnowledgeFiles knowledge("info");
  knowledge.Load(sink);
  TLibraryStats stats(knowledge.ModuleTable());
  // One set of conditions per module type, so a single pass over the corpus answers the question
  // for all the types.
  std::map<int, TFindConditions> byType;
  // Gets an entry only when a type matches for the first time, so types in no file are absent and
  // not 0. The statistics have to leave them out too for the maps to be equal.
  std::map<int, int> found;
  // The index operator creates the empty conditions in place. A type above 255 in the statistics
  // would have no partner here and would fail the final comparison.
  for (int type = 0; type < 256; ++type) byType[type].AddModule(std::to_string(type), knowledge.ModuleTable());
  TPatch patch;
  TFileDecoder decoder(patch, knowledge.ModuleTable());
  ForEachBatchFile({corpus.string()}, [&](const TBatchFile& entry) {
    // Decoded once and used by both sides, so a difference in the end comes from the counting and
    // not from the decoding.
    const TDecodedFile& file = decoder.Decode(entry.Location(), true);
    stats.Add(file);
    TFindMatch match;
    // Match answers once per file, so a performance with the type in three slots adds 1, as the
    // "files" figure must.
    for (auto& [type, conditions] : byType)
      if (conditions.Match(file, match)) ++found[type];
    return true;
  });
  TJsonWriter json;
  stats.WriteJson(json);
  nlohmann::json document = nlohmann::json::parse(json.Text());
  // Read back from the JSON text, so the comparison covers what the statistics write and not only
  // what they hold.
  std::map<int, int> counted;
  for (const auto& use : document["moduleTypes"]) counted[use["typeId"].get<int>()] = use["files"].get<int>();
  // Two empty maps would be equal, so a corpus without readable files or a missing "moduleTypes"
  // list has to fail here.
  EXPECT_GT(counted.size(), 100u);
  EXPECT_EQ(found, counted);
}

}  // namespace
}  // namespace ps
