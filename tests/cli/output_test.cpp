// Where the command line's output goes: a full disk, a reader that has gone, a terminal, files
// replaced through symbolic links.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileFixtures.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using fixtures::Occurrences;

namespace fs = std::filesystem;
using fixtures::ReadText;

constexpr int kTimeLimit = 60;

// A library of a few hundred files, more than any buffer holds of their reports.
class Output : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Dir.Path() / "lib");
    fixtures::Bytes example = fixtures::ExamplePatchFile();
    for (int i = 0; i < 400; ++i) fixtures::WriteFile(Dir.File("lib/" + std::to_string(1000 + i) + ".pch2"), example);
  }
  std::string Library() const { return Dir.File("lib"); }
  // A file that differs from the library's.
  std::string Performance() const {
    fixtures::WriteFile(Dir.File("other.prf2"), fixtures::ExamplePerformanceFile());
    return Dir.File("other.prf2");
  }

  fixtures::TTempDir Dir;
};

TEST_F(Output, AFullDiskIsNamedOnceAndFailsTheRun) {
  fixtures::TRunOptions full;
  full.Output = "/dev/full";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", Library()}, {"dump", "--format", "json", Library()}, {"stats", Library()},
        {"stats", "--format", "json", Library()}, {"dump", Dir.File("lib/1000.pch2")}, {"--help"}, {"--version"},
        {"html", "-o", "-"}, {"dump", "-j", "1", Library()}, {"dump", "-j", "8", Library()},
        {"dump", "-j", "8", "--format", "json", Library()}, {"stats", "-j", "8", Library()},
        {"find", "--min-modules", "1", Library()}, {"diff", Dir.File("lib/1000.pch2"), Performance()}}) {
    auto run = fixtures::Patchscope(kTimeLimit, arguments, full);
    // find and diff tell "no match" and "different" by 1: a failed write is trouble, 2.
    int trouble = arguments[0] == "find" || arguments[0] == "diff" ? 2 : 1;
    EXPECT_EQ(run.Status, trouble) << arguments[0] << " " << arguments.back();
    EXPECT_EQ(Occurrences(run.Err, "patchscope: standard output: No space left on device\n"), 1u) << run.Err.substr(0, 300);
    // The run stops at the failure: no message for each of the files after it.
    EXPECT_LT(Occurrences(run.Err, "\n"), 10u) << run.Err.substr(0, 300);
  }
}

// Whether the shell ignores SIGPIPE or not, the program stops quietly, not by the signal.
TEST_F(Output, AReaderThatHasGoneStopsTheRunQuietly) {
  for (bool ignored : {true, false}) {
    fixtures::TRunOptions closed;
    closed.OutputToClosedPipe = true;
    closed.SigpipeIgnored = ignored;
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dump", Library()}, {"dump", "--format", "json", Library()}, {"stats", Library()},
          {"dump", "-j", "1", Library()}, {"dump", "-j", "8", Library()}, {"dump", "-j", "8", "--format", "json", Library()},
          {"dump", Dir.File("lib/1000.pch2")}, {"sheet", Dir.File("lib/1000.pch2")}, {"duplicates", Library()},
          {"--help"}, {"find", "--min-modules", "1", Library()}}) {
      auto run = fixtures::Patchscope(kTimeLimit, arguments, closed);
      int trouble = arguments[0] == "find" ? 2 : 1;
      EXPECT_EQ(run.Status, trouble) << arguments[0] << " " << arguments.back() << (ignored ? "" : ", SIGPIPE not ignored");
      EXPECT_EQ(run.Err, "") << arguments[0] << " " << arguments.back();
    }
  }
}

// A crafted name must not drive the terminal: on a terminal control bytes are shown as \xNN, in a
// file or a pipe the report keeps its bytes. One-line messages always show them so.
TEST_F(Output, ControlBytesReachATerminalOnlyAsCodes) {
  std::string crafted = "Osc\x1b[2J\x07";
  std::string file = Dir.File("crafted.pch2");
  fixtures::WriteFile(file, fixtures::PatchFile("", 23, 0,
                                                {fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}),
                                                 fixtures::ModuleNamesChunk(1, 0, {{1, crafted}})}));
  for (bool library : {false, true}) {
    std::vector<std::string> arguments = {"dump", file};
    if (library) arguments.push_back(file);
    auto piped = fixtures::Patchscope(kTimeLimit, arguments);
    EXPECT_EQ(piped.Status, 0) << piped.Err;
    EXPECT_NE(piped.Out.find(crafted), std::string::npos);

    fixtures::TRunOptions terminal;
    terminal.OutputOnTerminal = true;
    auto shown = fixtures::Patchscope(kTimeLimit, arguments, terminal);
    EXPECT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_EQ(shown.Out.find('\x1b'), std::string::npos);
    EXPECT_EQ(shown.Out.find('\x07'), std::string::npos);
    EXPECT_NE(shown.Out.find("Osc\\x1b[2J\\x07"), std::string::npos) << shown.Out.substr(0, 400);
    // Line ends and tabs are what they are.
    EXPECT_EQ(Occurrences(shown.Out, "\n"), Occurrences(piped.Out, "\n"));
  }

  std::string badName = Dir.File("two\nlines\x1b[2J.pch2");
  fixtures::WriteFile(badName, fixtures::DamagedPatchFile());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", badName}, {"dump", badName, badName}}) {
    auto run = fixtures::Patchscope(kTimeLimit, arguments);
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("two\\x0alines\\x1b[2J.pch2"), std::string::npos) << run.Err;
  }
}

// Standard output and the progress line on one terminal: the progress line is erased before
// anything else is written.
TEST_F(Output, TheProgressLineIsErasedBeforeTheReport) {
  fixtures::TRunOptions terminal;
  terminal.OutputOnTerminal = true;
  terminal.ErrorOnTerminal = true;
  for (const char* jobs : {"1", "8"}) {
    auto run = fixtures::Patchscope(kTimeLimit, {"dump", "-j", jobs, Library()}, terminal);
    EXPECT_EQ(run.Status, 0);
    const std::string erase = "\r\x1b[K";
    size_t shown = 0;
    for (size_t at = run.Out.find(erase + "patchscope: "); at != std::string::npos;
         at = run.Out.find(erase + "patchscope: ", at + 1)) {
      ++shown;
      size_t end = run.Out.find_first_of("\r\n", at + 1);
      ASSERT_NE(end, std::string::npos);
      EXPECT_EQ(run.Out.compare(end, erase.size(), erase), 0) << run.Out.substr(at, end - at + 20);
    }
    EXPECT_GT(shown, 0u) << jobs;
    EXPECT_NE(run.Out.find("patchscope: 1 file, 0 failed: "), std::string::npos) << jobs;
    EXPECT_EQ(Occurrences(run.Out, "Patch\n[\n"), 400u) << jobs;
  }
}

TEST_F(Output, ReplacedFilesAreTheTargetsOfTheirLinks) {
  fixtures::TTempDir info, real;
  fs::copy_file("info/param_table.txt", info.File("param_table.txt"));
  // Not in the canonical layout, so that the export changes it.
  std::string module = ReadText("info/module_table.txt");
  fixtures::WriteFile(real.File("module_table.txt"), fixtures::Bytes(module.begin(), module.end() - 2));
  fs::permissions(real.File("module_table.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real.File("module_table.txt"), info.File("module_table.txt"));
  auto exported = fixtures::Patchscope(kTimeLimit, {"--info-dir", info.Path().string(), "export-knowledge"});
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  EXPECT_TRUE(fs::is_symlink(info.File("module_table.txt")));
  EXPECT_EQ(ReadText(real.File("module_table.txt")), module);
  EXPECT_EQ(fs::status(real.File("module_table.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  fixtures::WriteFile(real.File("page.html"), {'o', 'l', 'd'});
  fs::create_symlink("../" + real.Path().filename().string() + "/page.html", info.File("page.html"));
  auto html = fixtures::Patchscope(kTimeLimit, {"html", "-o", info.File("page.html")});
  EXPECT_EQ(html.Status, 0) << html.Err;
  EXPECT_TRUE(fs::is_symlink(info.File("page.html")));
  EXPECT_EQ(ReadText(real.File("page.html")).rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(Occurrences(html.Err, "patchscope: wrote " + info.File("page.html") + "\n"), 1u) << html.Err;

  // What is no regular file is not replaced.
  fs::create_symlink("/dev/null", info.File("null.html"));
  auto refused = fixtures::Patchscope(kTimeLimit, {"html", "-o", info.File("null.html")});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_symlink(info.File("null.html")));
  EXPECT_EQ(Occurrences(refused.Err, "Exception : I/O error "), 1u) << refused.Err;
  EXPECT_EQ(Occurrences(refused.Err, "\npatchscope: cannot write " + info.File("null.html") + ": not a regular file\n"), 1u)
      << refused.Err;
}

}  // namespace
}  // namespace ps
