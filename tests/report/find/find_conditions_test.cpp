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
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
    Files = {{"example", ExamplePatchFile()},
             {"performance", ExamplePerformanceFile()},
             {"damaged", DamagedPatchFile()},
             {"stopped", PatchFile("", 23, 0, BrokenSlotRun())}};
  }
  // Which of the files match, by name, with the slot of a performance's match.
  std::string Matches(const std::function<void(TFindConditions&)>& set) {
    TFindConditions conditions;
    set(conditions);
    std::string matches;
    for (const auto& [name, bytes] : Files) {
      WriteFile(Dir.File(name), bytes);
      TPatch patch;
      TFileDecoder decoder(patch, Knowledge.ModuleTable());
      TFindMatch match;
      if (!conditions.Match(decoder.Decode({Dir.File(name)}, true), match)) continue;
      matches += (matches.empty() ? "" : " ") + name;
      if (match.Slot >= 0) matches += std::string(":") + static_cast<char>('A' + match.Slot);
      EXPECT_FALSE(match.Reasons.empty()) << name;
    }
    return matches;
  }

  TKnowledgeFiles Knowledge{"info"};
  TTempDir Dir;
  std::vector<std::pair<std::string, Bytes>> Files;
};

TEST_F(FindConditions, EachConditionMatchesWhatItNames) {
  const TModuleKnowledgeTable* table = Knowledge.ModuleTable();
  const TDisplayRules* rules = Knowledge.Snapshot()->DisplayRules();
  struct Row {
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
  for (const Row& row : rows) EXPECT_EQ(Matches(row.Set), row.Expected) << row.Conditions;
}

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
  };
  for (size_t i = 0; i < bad.size(); ++i) {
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
  std::map<int, TFindConditions> byType;
  std::map<int, int> found;
  for (int type = 0; type < 256; ++type) byType[type].AddModule(std::to_string(type), knowledge.ModuleTable());
  TPatch patch;
  TFileDecoder decoder(patch, knowledge.ModuleTable());
  ForEachBatchFile({corpus.string()}, [&](const TBatchFile& entry) {
    const TDecodedFile& file = decoder.Decode(entry.Location(), true);
    stats.Add(file);
    TFindMatch match;
    for (auto& [type, conditions] : byType)
      if (conditions.Match(file, match)) ++found[type];
    return true;
  });
  TJsonWriter json;
  stats.WriteJson(json);
  nlohmann::json document = nlohmann::json::parse(json.Text());
  std::map<int, int> counted;
  for (const auto& use : document["moduleTypes"]) counted[use["typeId"].get<int>()] = use["files"].get<int>();
  EXPECT_GT(counted.size(), 100u);
  EXPECT_EQ(found, counted);
}

}  // namespace
}  // namespace ps
