// The command line under input that is no patch file: pipes, broken entries of a library, standard
// input. Nothing may hang: every run has a time limit, and a run still going then fails the test.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using fixtures::Occurrences;

namespace fs = std::filesystem;

// A run that passes this limit comes back with Status -2, which the tests check apart from the
// program's own exit status.
constexpr int kTimeLimit = 20;

// gtest builds a fresh fixture for each test, so one test may move the pipe or fill the folder
// without touching the next. No test opens the pipe for writing, so a plain blocking open of it
// for reading would wait without end: that is the hang the time limit catches.
class BadInput : public ::testing::Test {
protected:
  void SetUp() override {
    fs::create_directories(Dir.Path() / "lib");
    fixtures::WriteFile(Dir.File("lib/good.pch2"), fixtures::ExamplePatchFile());
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  }

  fixtures::TTempDir Dir;
  // Built from Dir, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::string Fifo = Dir.File("pipe.pch2");
};

TEST_F(BadInput, APipeNamedOnTheCommandLineIsRefusedInEveryMode) {
  // The first list spells out its type because the bare braces after it give the compiler nothing
  // to deduce one from.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", Fifo}, {"dump", "--format", "json", Fifo}, {"dump", "--slots", Fifo},
        {"stats", Fifo}, {"dump", Fifo, Dir.File("lib/good.pch2")}}) {
    auto run = fixtures::Patchscope(kTimeLimit, arguments);
    ASSERT_NE(run.Status, -2) << "hangs: " << arguments[1];
    EXPECT_EQ(run.Status, 1) << arguments[1];
    // Stats lists the failures in its report, the dumps name them on standard error.
    const std::string& named = arguments[0] == "stats" ? run.Out : run.Err;
    // The line end is part of the text counted, so the reason must close its line and appear just
    // once, even in the last case, where a good file follows the pipe.
    EXPECT_EQ(Occurrences(named, "not a regular file\n"), 1u) << named;
    EXPECT_NE(named.find(Fifo + ": "), std::string::npos) << named;
  }
}

// In a folder, every entry named like a patch file is a file of the run: the ones that cannot be
// read are listed with their reason and counted.
TEST_F(BadInput, BrokenEntriesOfALibraryAreListedAndCounted) {
  // With the pipe moved in, lib holds four entries: good.pch2, the pipe, a link whose target does
  // not exist and a link to itself, which the system cannot resolve.
  fs::rename(Fifo, Dir.File("lib/pipe.pch2"));
  fs::create_symlink(Dir.File("lib/gone.pch2"), Dir.File("lib/dangling.pch2"));
  fs::create_symlink(Dir.File("lib/loop.prf2"), Dir.File("lib/loop.prf2"));
  auto stats = fixtures::Patchscope(kTimeLimit, {"stats", Dir.File("lib")});
  ASSERT_NE(stats.Status, -2);
  EXPECT_EQ(stats.Status, 1);
  EXPECT_NE(stats.Out.find("Files                                   4\n"), std::string::npos) << stats.Out;
  for (const std::string& line : {Dir.File("lib/dangling.pch2") + ": dangling symbolic link",
                                  Dir.File("lib/loop.prf2") + ": Too many levels of symbolic links",
                                  Dir.File("lib/pipe.pch2") + ": not a regular file"})
    EXPECT_EQ(Occurrences(stats.Out, "  " + line + "\n"), 1u) << line << "\n" << stats.Out;

  auto dump = fixtures::Patchscope(kTimeLimit, {"dump", Dir.File("lib")});
  EXPECT_EQ(dump.Status, 1);
  // Three of the four entries fail and one is dumped: a broken entry must not keep the good one
  // out of the output.
  EXPECT_EQ(Occurrences(dump.Err, ": Could not parse patch: "), 3u) << dump.Err;
  EXPECT_EQ(Occurrences(dump.Out, "Patch\n[\n"), 1u);
}

TEST_F(BadInput, APipeOrAFolderGivenForAKnowledgeFileOrATemplateIsRefused) {
  fixtures::TTempDir info, templates;
  // Copying the whole set first leaves t_modules.html as the one template that is wrong. The
  // source path is relative, so the test must run from the folder that holds templates and info.
  fs::copy("templates", templates.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // mkfifo fails on a name that exists, so the copied file has to go first.
  fs::remove(templates.File("t_modules.html"));
  ASSERT_EQ(::mkfifo(templates.File("t_modules.html").c_str(), 0600), 0);
  auto html = fixtures::Patchscope(kTimeLimit,
                                   {"html", "-o", Dir.File("out.html"), "--templates-dir", templates.Path().string()});
  ASSERT_NE(html.Status, -2) << "hangs on a template";
  EXPECT_EQ(html.Status, 1);
  EXPECT_EQ(Occurrences(html.Err, "Exception : Cannot open file \"" + templates.File("t_modules.html") +
                                "\". not a regular file\n"),
            1u)
      << html.Err;
  EXPECT_FALSE(fs::exists(Dir.File("out.html")));

  fs::copy_file("info/param_table.txt", info.File("param_table.txt"));
  ASSERT_EQ(::mkfifo(info.File("module_table.txt").c_str(), 0600), 0);
  auto dump = fixtures::Patchscope(kTimeLimit, {"--info-dir", info.Path().string(), "dump", Dir.File("lib/good.pch2")});
  ASSERT_NE(dump.Status, -2) << "hangs on a knowledge file";
  EXPECT_EQ(dump.Status, 1);
  EXPECT_EQ(Occurrences(dump.Err, "patchscope: knowledge file " + info.File("module_table.txt") + ": not a regular file\n"),
            1u)
      << dump.Err;
}

TEST_F(BadInput, StandardInputIsReadForADash) {
  fixtures::TRunOptions fromFile;
  fromFile.Input = Dir.File("lib/good.pch2");
  auto dump = fixtures::Patchscope(kTimeLimit, {"dump", "-"}, fromFile);
  EXPECT_EQ(dump.Status, 0) << dump.Err;
  // rfind from position 0 can match at the start only, so this checks a prefix; the dash itself
  // stands as the patch name.
  EXPECT_EQ(dump.Out.rfind("Patch\n[\n  PatchName = -\n", 0), 0u) << dump.Out.substr(0, 100);
  auto stats = fixtures::Patchscope(kTimeLimit, {"stats", "-"}, fromFile);
  EXPECT_EQ(stats.Status, 0) << stats.Err;
  EXPECT_NE(stats.Out.find("  patch                                 1\n"), std::string::npos) << stats.Out;
  auto json = fixtures::Patchscope(kTimeLimit, {"dump", "--format", "json", "-"}, fromFile);
  EXPECT_EQ(json.Out.rfind(R"({"schemaVersion":2,"file":"-","fileHex":null,"ok":true,)", 0), 0u) << json.Out.substr(0, 100);

  // The size limit holds as for a file.
  fixtures::WriteFile(Dir.File("big"), fixtures::Bytes(200000, 'x'));
  fixtures::TRunOptions big;
  big.Input = Dir.File("big");
  auto tooLarge = fixtures::Patchscope(kTimeLimit, {"dump", "-"}, big);
  EXPECT_EQ(tooLarge.Status, 1);
  // 200000 bytes are over the limit of 102399. The message for standard input says "at least", and
  // the number after it is left unchecked.
  EXPECT_NE(tooLarge.Err.find("patchscope: -: file of at least "), std::string::npos) << tooLarge.Err;
}

}  // namespace
}  // namespace ps
