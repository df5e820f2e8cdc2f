#include <gtest/gtest.h>

#include <algorithm>

#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

TEST(CommandLine, HelpVersionAndUsageErrors) {
  auto help = RunProgram("patchscope", {"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("dump"), std::string::npos);
  auto version = RunProgram("patchscope", {"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out.rfind("patchscope ", 0), 0u);

  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"dump"}, {"dump", "--bogus", "x.pch2"}, {"frobnicate"}}) {
    auto run = RunProgram("patchscope", arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Out.empty());
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  }
}

TEST(CommandLine, BadFilesGiveAMessageAndNoReport) {
  fixtures::TTempDir dir;
  fixtures::Bytes good = fixtures::ExamplePatchFile();
  fixtures::Bytes damaged = good;
  damaged[damaged.size() / 2] ^= 0x40;
  fixtures::WriteFile(dir.File("damaged.pch2"), damaged);
  fixtures::WriteFile(dir.File("big.pch2"), fixtures::Bytes(102400, 'x'));
  for (const std::string& file : {dir.File("missing.pch2"), dir.File("damaged.pch2"), dir.File("big.pch2"),
                                  dir.Path().string()}) {
    auto run = RunProgram("patchscope", {"dump", file});
    EXPECT_EQ(run.Status, 1) << file;
    EXPECT_TRUE(run.Out.empty()) << file;
    EXPECT_NE(run.Err.find("Could not parse patch"), std::string::npos) << file << ": " << run.Err;
  }
}

TEST(CommandLine, DumpsTheBundledExample) {
  auto run = RunProgram("patchscope", {"dump", "examples/example.pch2"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("Patch\n[\n  PatchName = examples/example.pch2\n  Version   = 23\n  PatchType = patch\n", 0), 0u)
      << run.Out;
  EXPECT_EQ(run.Out.substr(run.Out.size() - 11), "] // Patch\n");
}

TEST(Example, BundledFileIsWhatTheFixtureWriterMakes) {
  EXPECT_EQ(fixtures::ReadFile("examples/example.pch2"), fixtures::ExamplePatchFile());
}

}  // namespace
}  // namespace ps
