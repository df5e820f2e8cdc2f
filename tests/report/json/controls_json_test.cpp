// The members of the JSON document that say what the controls do: the settings, knobs,
// controllers, morphs, labels and current note of a patch, a performance's settings and global
// knobs; what could not be read, and texts kept from one document for the next.
#include <gtest/gtest.h>

#include <memory>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "support/ControlsPatch.h"
#include "support/TempDir.h"
#include "support/json/JsonSchema.h"

namespace ps {
namespace {

using namespace fixtures;

class ControlsJson : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
    Fragments = std::make_unique<TJsonFragments>(Knowledge.Snapshot()->DisplayRules());
  }
  // The document of the file, written with the fragments of the test, checked against the schema.
  TJson Document(const Bytes& bytes) {
    std::string name = Dir.File("file" + std::to_string(++Files) + ".pch2");
    WriteFile(name, bytes);
    TPatch patch;
    TFileDecoder decoder(patch, Knowledge.ModuleTable());
    TJsonWriter json;
    WriteFileJson(json, decoder.Decode({name}, true), *Fragments);
    TJson document = TJson::parse(json.Text());
    std::vector<std::string> faults = testing::CheckFileDocument(document);
    EXPECT_TRUE(faults.empty()) << faults.front();
    return document;
  }

  TKnowledgeFiles Knowledge{"info"};
  // One for every document of a test, as a run over a library has it.
  std::unique_ptr<TJsonFragments> Fragments;
  TTempDir Dir;
  int Files = 0;
};

// A target as the document gives it.
TJson Target(const char* area, int moduleIndex, const char* module, int param, const char* paramName) {
  return {{"area", area}, {"moduleIndex", moduleIndex}, {"module", module}, {"param", param}, {"paramName", paramName}};
}

TEST_F(ControlsJson, EveryMemberSaysWhatTheControlsDo) {
  TJson patch = Document(TControlsPatch().File())["patch"];

  const TJson& glide = patch["settings"]["sets"][2];
  EXPECT_EQ(patch["settings"]["sets"].size(), 7u);
  EXPECT_EQ(glide["name"], "Glide");
  EXPECT_EQ(glide["params"], TJson::parse(R"j(["Glide mode","Glide time"])j"));
  EXPECT_EQ(glide["variations"].size(), 9u);
  EXPECT_EQ(glide["variations"][0]["values"], TJson::parse("[0,28]"));
  EXPECT_EQ(glide["variations"][0]["texts"][0], "Off");

  const TJson& knobs = patch["knobs"];
  EXPECT_EQ(knobs["knobCount"], 120);
  ASSERT_EQ(knobs["assigned"].size(), 4u);
  EXPECT_EQ(knobs["assigned"][0],
            TJson({{"knob", 0}, {"label", "A1-1"}, {"flag", 0}, {"target", Target("VA", 1, "OscB (Osc)", 0, "Coarse")}}));
  EXPECT_EQ(knobs["assigned"][1]["flag"], 1);
  EXPECT_EQ(knobs["assigned"][2]["target"], Target("settings", 2, "Gain", 0, "Volume"));
  // A module the patch lacks is kept, by its numbers.
  EXPECT_EQ(knobs["assigned"][3]["label"], "B1-1");
  EXPECT_EQ(knobs["assigned"][3]["target"], Target("VA", 9, "not found", 2, "not found"));

  const TJson& controllers = patch["controllers"]["assigned"];
  ASSERT_EQ(controllers.size(), 3u);
  EXPECT_EQ(controllers[1], TJson({{"controller", 17}, {"target", Target("settings", 7, "Misc", 0, "Octave shift")}}));
  EXPECT_EQ(controllers[2]["target"], Target("VA", 1, "OscB (Osc)", 1, "Fine"));

  const TJson& morphs = patch["morphs"];
  EXPECT_EQ(morphs["morphCount"], 8);
  EXPECT_EQ(morphs["groups"], TJson::parse(R"j(["Wheel","Vel","Keyb","Aft.Tch","Sust.Pd","Ctrl.Pd","P.Stick","G.Wh 2"])j"));
  ASSERT_EQ(morphs["variations"].size(), 9u);
  EXPECT_EQ(morphs["variations"][0]["assignments"][1],
            TJson({{"target", Target("VA", 3, "2-Out (Speakers)", 0, "Dest")}, {"morph", 1}, {"range", -10}}));
  EXPECT_EQ(morphs["variations"][8]["variation"], 8);
  EXPECT_EQ(morphs["variations"][8]["assignments"],
            TJson::array({{{"target", Target("VA", 1, "OscB (Osc)", 0, "Coarse")}, {"morph", 0}, {"range", 20}}}));

  // The three chunks in file order: the morph groups first.
  const TJson& entries = patch["labels"]["entries"];
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[0]["paramName"], "Morph1 mode");
  EXPECT_EQ(entries[0]["labels"], TJson::array({"Wheel"}));
  EXPECT_EQ(entries[8], TJson::parse(R"j({"area":"VA","moduleIndex":3,"module":"2-Out (Speakers)","param":0,
                                         "paramName":"Dest","isText":1,"labels":["Main"]})j"));

  EXPECT_EQ(patch["currentNote"], TJson::parse(R"j({"decoded":true,"stop":null,"note":64,"attackVelocity":0,
      "releaseVelocity":0,"notes":[{"note":64,"attackVelocity":0,"releaseVelocity":0}]})j"));
  // The chunks' bytes stay where they were.
  EXPECT_EQ(patch["knobAssignments"]["type"], 0x62);
  EXPECT_EQ(patch["unknown3"].size(), 3u);
}

// A chunk cut short gives what was read, with where reading stopped, counted from its header.
TEST_F(ControlsJson, WhatCouldNotBeReadIsMarkedWithWhereItStopped) {
  TControlsPatch example;
  std::vector<Bytes> chunks = example.Chunks();
  // Inside the first knob's module index, the second controller's parameter, the morphs' first
  // assignment and the second label of the morph groups.
  chunks[10] = CutChunk(chunks[10], 3);
  chunks[11] = CutChunk(chunks[11], 6);
  chunks[9] = CutChunk(chunks[9], 14);
  chunks[12] = CutChunk(chunks[12], 14);
  TJson patch = Document(PatchFile("", 23, 0, chunks))["patch"];
  EXPECT_EQ(patch["decoding"]["complete"], true);
  EXPECT_EQ(patch["knobs"], TJson::parse(R"j({"decoded":false,"stop":5,"knobCount":120,"assigned":[]})j"));
  EXPECT_EQ(patch["controllers"]["decoded"], false);
  EXPECT_EQ(patch["controllers"]["stop"], 9);
  EXPECT_EQ(patch["controllers"]["assigned"].size(), 1u);
  EXPECT_EQ(patch["morphs"]["decoded"], false);
  ASSERT_EQ(patch["morphs"]["variations"].size(), 1u);
  EXPECT_EQ(patch["morphs"]["variations"][0]["assignments"].size(), 0u);
  const TJson& labels = patch["labels"];
  EXPECT_EQ(labels["decoded"], false);
  EXPECT_EQ(labels["stop"], 16);
  EXPECT_EQ(labels["entries"].size(), 2u);  // the first of the groups and the user's label
  // The groups come from what was read.
  EXPECT_EQ(patch["morphs"]["groups"][0], "Wheel");
  EXPECT_TRUE(patch["morphs"]["groups"][1].is_null());
  EXPECT_EQ(patch["settings"]["decoded"], true);
}

TEST_F(ControlsJson, APerformanceNamesItsSlotsAndTheirPatches) {
  TJson performance = Document(TControlsPerformance().File())["performance"];
  const TJson& settings = performance["settings"];
  EXPECT_EQ(settings["type"], 0x11);
  EXPECT_EQ(settings["decoded"], true);
  EXPECT_EQ(settings["selectedSlot"], "B");
  EXPECT_EQ(settings["masterClock"], 120);
  ASSERT_EQ(settings["slots"].size(), 4u);
  EXPECT_EQ(settings["slots"][3], TJson::parse(R"j({"slot":"D","name":"Slot D","enabled":0,"keyboard":1,"hold":0,
                                                   "bank":0,"patch":0,"keyLow":36,"keyHigh":60})j"));
  const TJson& knobs = performance["globalKnobs"]["assigned"];
  ASSERT_EQ(knobs.size(), 2u);
  EXPECT_EQ(knobs[0], TJson({{"knob", 0}, {"label", "A1-1"}, {"flag", 0}, {"slot", "A"},
                             {"target", Target("VA", 1, "OscB (Slot A)", 0, "Coarse")}}));
  EXPECT_EQ(knobs[1]["slot"], "C");
  EXPECT_EQ(knobs[1]["target"], Target("VA", 1, "OscB (Slot C)", 1, "Fine"));
}

// A member written once for its bytes serves the next document only when it names no module: the
// same knob bytes in a patch whose module has another name name that module anew.
TEST_F(ControlsJson, KeptTextsFollowThePatch) {
  TControlsPatch renamed;
  renamed.Names[0].second = "Lead";
  TJson first = Document(TControlsPatch().File())["patch"];
  TJson second = Document(renamed.File())["patch"];
  EXPECT_EQ(second["knobs"]["assigned"][0]["target"]["module"], "OscB (Lead)");
  EXPECT_EQ(second["controllers"]["assigned"][2]["target"]["module"], "OscB (Lead)");
  EXPECT_EQ(second["morphs"]["variations"][4]["assignments"][0]["target"]["module"], "OscB (Lead)");
  EXPECT_EQ(first["knobs"]["assigned"][0]["target"]["module"], "OscB (Osc)");
  // Knobs on the settings alone are the same whatever the modules.
  TControlsPatch settingsOnly;
  settingsOnly.Knobs = {{5, 2, 3, 0, 1}};
  TControlsPatch settingsOnlyRenamed = settingsOnly;
  settingsOnlyRenamed.Names[0].second = "Lead";
  EXPECT_EQ(Document(settingsOnly.File())["patch"]["knobs"], Document(settingsOnlyRenamed.File())["patch"]["knobs"]);
  EXPECT_EQ(first["settings"], second["settings"]);
}

}  // namespace
}  // namespace ps
