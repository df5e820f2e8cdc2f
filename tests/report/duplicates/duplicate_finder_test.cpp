#include <gtest/gtest.h>

#include "support/ControlsPatch.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using namespace fixtures;

// The example patch with its own header, and a cable list whose undecoded field is another.
Bytes Example(const std::string& header, uint16_t cableListUnknown = 0) {
  return PatchFile(header, 23, 0,
                   {PatchDescriptionChunk(1, 416, 0, 0, 12), ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}),
                    ModuleListChunk(0, {}), CableListChunk(1, cableListUnknown, {{0, 1, 0, 0, 1, 1}}),
                    ModuleNamesChunk(1, 0, {{1, "Osc"}})});
}

class Duplicates : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFile(Dir.File("a.pch2"), Example("Version=Patch File Format 1\r\nType=Patch\r\n"));
    // The same patch under another name, saved by another program.
    WriteFile(Dir.File("copy of a.pch2"), Example("Version=another editor 2\r\n"));
    // The same content, but an undecoded field differs.
    WriteFile(Dir.File("c.pch2"), Example("Type=Patch\r\n", 5));
    WriteFile(Dir.File("other.pch2"), ExamplePatchFile());
    WriteFile(Dir.File("bad.pch2"), DamagedPatchFile());
  }
  TTempDir Dir;
};

TEST_F(Duplicates, TheSameBodyUnderAnotherHeaderOrName) {
  auto run = RunProgram("patchscope", {"duplicates", Dir.Path().string()});
  EXPECT_EQ(run.Status, 1) << run.Err;  // the damaged file
  EXPECT_EQ(run.Out, Dir.File("a.pch2") + "\n" + Dir.File("copy of a.pch2") + "\n");
  EXPECT_NE(run.Err.find("bad.pch2: Could not parse patch"), std::string::npos);
}

TEST_F(Duplicates, TheSameContentWhereUndecodedBitsDiffer) {
  auto run = RunProgram("patchscope", {"duplicates", "--content", Dir.File("a.pch2"), Dir.File("c.pch2"),
                                       Dir.File("other.pch2"), Dir.File("copy of a.pch2")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, Dir.File("a.pch2") + "\n" + Dir.File("c.pch2") + "\n" + Dir.File("copy of a.pch2") + "\n");
  auto json = RunProgram("patchscope", {"duplicates", "--format", "json", Dir.File("a.pch2"), Dir.File("c.pch2"),
                                        Dir.File("copy of a.pch2"), Dir.File("other.pch2")});
  EXPECT_NE(json.Out.find(R"("byContent":false,"files":4,"duplicateFiles":1,"groups":[[{"file":")"), std::string::npos)
      << json.Out;
  // Files that each hold a patch of their own make no group.
  auto none = RunProgram("patchscope", {"duplicates", Dir.File("a.pch2"), Dir.File("other.pch2")});
  EXPECT_EQ(none.Out, "");
}

// The knobs, controllers, morphs, labels and settings are content, whatever the order of their
// records; the current note (what was played last) is not.
TEST_F(Duplicates, TheControlsAreContentButNotTheCurrentNote) {
  TControlsPatch knob;
  knob.Knobs[0].Knob = 2;
  TControlsPatch played;
  played.Note = {60, 100, 0};
  TControlsPatch reordered;
  std::swap(reordered.Controllers[0], reordered.Controllers[2]);
  TControlsPatch setting;
  setting.SettingChanges = {{2, 0, 4, 90}};
  const std::pair<const char*, Bytes> files[] = {{"controls.pch2", TControlsPatch().File()}, {"knob.pch2", knob.File()},
                                                 {"played.pch2", played.File()},            {"reordered.pch2", reordered.File()},
                                                 {"setting.pch2", setting.File()}};
  std::vector<std::string> paths = {"duplicates", "--content"};
  for (const auto& [name, bytes] : files) {
    WriteFile(Dir.File(name), bytes);
    paths.push_back(Dir.File(name));
  }
  auto run = RunProgram("patchscope", paths);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, Dir.File("controls.pch2") + "\n" + Dir.File("played.pch2") + "\n" + Dir.File("reordered.pch2") + "\n");
}

}  // namespace
}  // namespace ps
