/*
 * Runs the patchscope program and checks its exit status, standard output and standard error
 * against expected texts. Across these tests 0 stands for success, 1 for a file or folder that
 * gives no patch and 2 for refused arguments. Inputs are made in a temporary folder or taken from
 * examples by a relative path, so the tests have to run from the folder that holds examples. One
 * test dumps the bundled example, and another holds it equal to the bytes the fixture writer
 * makes.
 */
#include <gtest/gtest.h>

#include <filesystem>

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
  // Only the start is compared, so the version itself may change freely.
  EXPECT_EQ(version.Out.rfind("patchscope ", 0), 0u);

  // One plain line each, with the help of the command concerned.
  struct Row {
    std::vector<std::string> Arguments;
    std::string Message;
  } rows[] = {
      {{}, "patchscope: A subcommand is required (try 'patchscope --help')\n"},
      {{"dump"}, "patchscope: PATH is required (try 'patchscope dump --help')\n"},
      {{"dump", "--bogus", "x.pch2"},
       "patchscope: The following argument was not expected: --bogus (try 'patchscope dump --help')\n"},
      {{"bogus"}, "patchscope: unknown command 'bogus' (try 'patchscope --help')\n"},
      {{"--info-dir", "info", "frobnicate", "x"}, "patchscope: unknown command 'frobnicate' (try 'patchscope --help')\n"},
      {{"dump", "--format", "xml", "x.pch2"},
       "patchscope: --format must be text or json (try 'patchscope dump --help')\n"},
      {{"stats", "--format", "1", "x.pch2"},
       "patchscope: --format must be text or json (try 'patchscope stats --help')\n"},
      {{"html", "-o", ""}, "patchscope: -o needs a file name (- for standard output) (try 'patchscope html --help')\n"},
      {{"dump", "-j", "0", "x.pch2"}, "patchscope: --jobs must be a number from 1 to 256 (try 'patchscope dump --help')\n"},
      {{"stats", "--jobs", "257", "x.pch2"},
       "patchscope: --jobs must be a number from 1 to 256 (try 'patchscope stats --help')\n"},
      {{"sheet", "-j", "2x", "-o", "out", "x.pch2"},
       "patchscope: --jobs must be a number from 1 to 256 (try 'patchscope sheet --help')\n"},
      {{"dump", "--jobs=-1", "x.pch2"}, "patchscope: --jobs must be a number from 1 to 256 (try 'patchscope dump --help')\n"},
      {{"dump", "-j", " 4", "x.pch2"}, "patchscope: --jobs must be a number from 1 to 256 (try 'patchscope dump --help')\n"},
  };
  // No row creates x.pch2, yet each gets its usage message: arguments are checked before files are
  // opened. The --jobs rows try 0 and 257, just outside 1 to 256, and also -1, 2x and a leading
  // space, so the whole argument has to be a plain number.
  for (const Row& row : rows) {
    auto run = RunProgram("patchscope", row.Arguments);
    EXPECT_EQ(run.Status, 2) << row.Message;
    EXPECT_TRUE(run.Out.empty());
    EXPECT_EQ(run.Err, row.Message);
  }
}

// The specified "Could not parse patch", then the program's own line with the file and the cause.
TEST(CommandLine, BadFilesGiveAMessageNamingTheCauseAndNoReport) {
  fixtures::TTempDir dir;
  fixtures::Bytes good = fixtures::ExamplePatchFile();
  fixtures::Bytes damaged = good;
  // One flipped bit in the middle byte breaks the checksum. The 0x429E expected below follows from
  // the example's exact bytes and this bit, so a change to either needs a new value there.
  damaged[damaged.size() / 2] ^= 0x40;
  fixtures::WriteFile(dir.File("damaged.pch2"), damaged);
  fixtures::WriteFile(dir.File("big.pch2"), fixtures::Bytes(102400, 'x'));
  std::filesystem::create_directories(dir.File("folder.pch2"));
  struct Row {
    std::string File;
    std::string Reason;
  } rows[] = {
      {dir.File("missing.pch2"), "No such file or directory"},
      {dir.File("damaged.pch2"), "CRC-16 of the body is 0x429E, not 0"},
      {dir.File("big.pch2"), "file of 102400 bytes is too large (the limit is 102399 bytes)"},
  };
  for (const Row& row : rows) {
    auto run = RunProgram("patchscope", {"dump", row.File});
    EXPECT_EQ(run.Status, 1) << row.File;
    EXPECT_TRUE(run.Out.empty()) << row.File;
    // The whole of standard error is compared, the three knowledge lines included, so one extra
    // message fails the row.
    EXPECT_EQ(run.Err, "Reading module knowledge ... \nReading param knowledge ... \nCreating paged knowledge ... \n"
                       "Could not parse patch\npatchscope: " + row.File + ": " + row.Reason + "\n");
  }
  // Paths that hold no patch file.
  std::filesystem::create_directories(dir.File("empty"));
  // folder.pch2 is named like a patch file but is a folder, so it is searched like the empty one
  // and its own name does not count.
  auto empty = RunProgram("patchscope", {"stats", dir.File("empty"), dir.File("folder.pch2")});
  EXPECT_EQ(empty.Status, 1);
  EXPECT_EQ(empty.Err, "patchscope: " + dir.File("empty") + ": no *.pch2 or *.prf2 files found\npatchscope: " +
                           dir.File("folder.pch2") + ": no *.pch2 or *.prf2 files found\n");
}

TEST(CommandLine, DumpsTheBundledExample) {
  auto run = RunProgram("patchscope", {"dump", "examples/example.pch2"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out.rfind("Patch\n[\n  PatchName = examples/example.pch2\n  Version   = 23\n  PatchType = patch\n", 0), 0u)
      << run.Out;
  // The closing line is 11 characters long, its line end included.
  EXPECT_EQ(run.Out.substr(run.Out.size() - 11), "] // Patch\n");
}

// The comparison is byte for byte, so a change to what ExamplePatchFile makes needs
// examples/example.pch2 written anew.
TEST(Example, BundledFileIsWhatTheFixtureWriterMakes) {
  EXPECT_EQ(fixtures::ReadFile("examples/example.pch2"), fixtures::ExamplePatchFile());
}

}  // namespace
}  // namespace ps
