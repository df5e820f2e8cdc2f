// find on the command line: paths as grep prints lines, NUL-separated, as JSON, and grep's exit
// statuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ControlsPatch.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

class FindCommand : public ::testing::Test {
protected:
  // Two files that load and one that does not, so a search of the folder meets a failure while a
  // search that names the two good files does not.
  void SetUp() override {
    std::filesystem::create_directories(Dir.Path() / "lib");
    fixtures::WriteFile(Dir.File("lib/a.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("lib/live.prf2"), fixtures::ExamplePerformanceFile());
    fixtures::WriteFile(Dir.File("lib/bad.pch2"), fixtures::DamagedPatchFile());
  }
  fixtures::TTempDir Dir;
};

TEST_F(FindCommand, PrintsWhatMatchesAndExitsAsGrep) {
  auto found = RunProgram("patchscope", {"find", "--module", "OscB", Dir.File("lib/a.pch2"), Dir.File("lib/live.prf2")});
  EXPECT_EQ(found.Status, 0) << found.Err;
  EXPECT_EQ(found.Out, Dir.File("lib/a.pch2") + "\n" + Dir.File("lib/live.prf2") + "\n");
  auto nul = RunProgram("patchscope", {"find", "-0", "--voices", "3", Dir.File("lib/a.pch2"), Dir.File("lib/live.prf2")});
  // The NUL stands in place of the newline. It is built by count and character because a "\0"
  // literal would append nothing.
  EXPECT_EQ(nul.Out, Dir.File("lib/live.prf2") + std::string(1, '\0'));
  auto json = RunProgram("patchscope", {"find", "--format", "json", "--voices", "3", Dir.File("lib/live.prf2")});
  EXPECT_EQ(json.Out, R"({"schemaVersion":2,"file":")" + Dir.File("lib/live.prf2") +
                          R"(","fileHex":null,"slot":"C","why":["3 voices"]})" + "\n");
  // Finding nothing is status 1 with empty output, as distinct from the 2 for trouble.
  auto none = RunProgram("patchscope", {"find", "--category", "Lead", Dir.File("lib/a.pch2")});
  EXPECT_EQ(none.Status, 1);
  EXPECT_EQ(none.Out, "");
  // A file that does not load is trouble, though the others are searched.
  auto trouble = RunProgram("patchscope", {"find", "--module", "OscB", Dir.File("lib")});
  // Status 2 wins over the 0 that the two matches alone would give. The paths must come out in
  // this order, though directory iteration promises none.
  EXPECT_EQ(trouble.Status, 2);
  EXPECT_EQ(trouble.Out, Dir.File("lib/a.pch2") + "\n" + Dir.File("lib/live.prf2") + "\n");
  EXPECT_NE(trouble.Err.find("bad.pch2: Could not parse patch"), std::string::npos);
  // Unless it is what is asked for.
  auto damaged = RunProgram("patchscope", {"find", "--damaged", Dir.File("lib")});
  EXPECT_EQ(damaged.Status, 0);
  EXPECT_EQ(damaged.Out, Dir.File("lib/bad.pch2") + "\n");
  // With --damaged the unreadable file is the match, so its parse failure is no longer reported on
  // standard error.
  EXPECT_EQ(damaged.Err, "");
  auto bad = RunProgram("patchscope", {"find", "--voices", "many", Dir.File("lib")});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_EQ(bad.Err, "patchscope: --voices must be a number, not 'many' (try 'patchscope find --help')\n");
}

TEST_F(FindCommand, ControlsAndTempoOnTheCommandLine) {
  // Each test gets its own Dir, so these extra files do not turn up in the folder searches of the
  // other test.
  fixtures::WriteFile(Dir.File("lib/controls.pch2"), fixtures::TControlsPatch().File());
  fixtures::WriteFile(Dir.File("lib/controls.prf2"), fixtures::TControlsPerformance().File());
  auto tempo = RunProgram("patchscope", {"find", "--format", "json", "--tempo", "100..130", "--knob", "OscB:Fine",
                                         Dir.File("lib/controls.prf2")});
  EXPECT_EQ(tempo.Status, 0) << tempo.Err;
  // Each condition gives its own reason: 120 lies within 100..130, and the knob reason names where
  // the parameter is assigned. The final newline is an ordinary literal, as a raw one would hold a
  // backslash and an n.
  EXPECT_EQ(tempo.Out, R"({"schemaVersion":2,"file":")" + Dir.File("lib/controls.prf2") +
                           R"(","fileHex":null,"slot":"C","why":["tempo 120 BPM","knob OscB:Fine: global knob A1-2 (1): )"
                           R"(VA module 1 'Slot C' (OscB): Fine"]})" "\n");
  // The option --controller may be repeated. The example patch is searched too and must stay out
  // of the output.
  auto flags = RunProgram("patchscope", {"find", "--morphed", "--label", "main", "--controller", "1", "--controller", "17",
                                         Dir.File("lib/a.pch2"), Dir.File("lib/controls.pch2")});
  EXPECT_EQ(flags.Out, Dir.File("lib/controls.pch2") + "\n");
  auto arpeggiator = RunProgram("patchscope", {"find", "--arpeggiator", Dir.File("lib/controls.pch2")});
  EXPECT_EQ(arpeggiator.Status, 1);
}

}  // namespace
}  // namespace ps
