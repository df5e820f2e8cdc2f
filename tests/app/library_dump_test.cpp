/*
 * Checks dump runs over several files: the order of the reports, the lines for files that fail,
 * the exit status and the progress display. Most tests start the patchscope program and compare
 * its captured output with expected lines or with what it gives for single files; one drives
 * TDumpCommand directly, with a sink that records events. BatchLibrary builds its folder anew for
 * each test, so the expected names and counts below all depend on the files in its SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/FileFixtures.h"
#include "support/json/JsonSchema.h"
#include "app/CommandPaths.h"
#include "app/DumpCommand.h"
#include "common/AppEnvironment.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

// A line break at the end adds no empty line: "a\nb\n" gives two lines and empty text gives none.
// The tests rely on this when they count error lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Tells which files were reported, and in what order. The prefix is 14 characters long, so "
// PatchName = x/a.pch2" gives "x/a.pch2"; lines that only contain the prefix further on do not
// count.
std::vector<std::string> PatchNameLines(const std::string& report) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(report))
    if (line.rfind("  PatchName = ", 0) == 0) names.push_back(line.substr(14));
  return names;
}

// A small library: two good patches, a damaged one between them, a file without a body and one in
// a subfolder.
class BatchLibrary : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::create_directories(Dir.Path() / "sub");
    fixtures::WriteFile(Dir.File("a.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("b.pch2"), fixtures::DamagedPatchFile());
    fixtures::WriteFile(Dir.File("c.pch2"), fixtures::SlotPatchFile(2));
    fixtures::WriteFile(Dir.File("d.prf2"), fixtures::EmptyBodyFile());
    fixtures::WriteFile(Dir.File("sub/e.pch2"), fixtures::SlotPatchFile(0));
    // Neither a patch nor a performance by its extension: the folder search must pass it over
    // without a report or an error line.
    fixtures::WriteFile(Dir.File("readme.txt"), {'x'});
  }
  std::string Path(const std::string& name) const { return (Dir.Path() / name).string(); }

  fixtures::TTempDir Dir;
};

TEST_F(BatchLibrary, ReportsEveryFileInOrderAndNamesTheOneThatFailed) {
  auto run = RunProgram("patchscope", {"dump", Dir.Path().string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(PatchNameLines(run.Out), (std::vector<std::string>{Path("a.pch2"), Path("c.pch2"), Path("sub/e.pch2")}));
  // The CRC value follows from the bytes DamagedPatchFile makes, so a change to that fixture
  // changes this text.
  EXPECT_EQ(Lines(run.Err),
            (std::vector<std::string>{
                "patchscope: " + Path("b.pch2") + ": Could not parse patch: CRC-16 of the body is 0x429E, not 0",
                "patchscope: " + Path("d.prf2") + ": Could not parse patch: the file has no body after its header"}));

  // Each report is the one the file gives alone.
  std::string expected;
  for (const char* name : {"a.pch2", "c.pch2", "sub/e.pch2"}) {
    auto single = RunProgram("patchscope", {"dump", Path(name)});
    EXPECT_EQ(single.Status, 0) << name;
    expected += single.Out;
  }
  EXPECT_EQ(run.Out, expected);
}

// A file whose only fault is its CRC, decoded as asked: its report says so, a line names it, and the
// run's status stays 1; on every job count alike.
TEST_F(BatchLibrary, AWrongCrcCanBeIgnored) {
  for (const char* jobs : {"1", "8"}) {
    auto run = RunProgram("patchscope", {"dump", "--ignore-crc", "-j", jobs, Dir.Path().string()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(PatchNameLines(run.Out),
              (std::vector<std::string>{Path("a.pch2"), Path("b.pch2"), Path("c.pch2"), Path("sub/e.pch2")}));
    std::vector<std::string> errors = Lines(run.Err);
    // Ends the test here, as front() on an empty vector is undefined. Only the first line is
    // examined: d.prf2 still fails under --ignore-crc, which cannot supply a missing body.
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors.front().starts_with("patchscope: " + Path("b.pch2") + ": CRC mismatch: stored 0x")) << run.Err;
    EXPECT_TRUE(errors.front().ends_with("; decoded anyway")) << run.Err;
    auto single = RunProgram("patchscope", {"dump", "--ignore-crc", Path("b.pch2")});
    EXPECT_EQ(single.Status, 1);
    EXPECT_NE(run.Out.find(single.Out), std::string::npos);
    EXPECT_NE(single.Out.find("\n  CRC mismatch: stored 0x"), std::string::npos);
    auto json = RunProgram("patchscope", {"dump", "--format", "json", "--ignore-crc", "-j", jobs, Path("b.pch2")});
    EXPECT_EQ(json.Status, 1);
    // The document says ok although the exit status is 1. The match is on raw text, so it also
    // fixes the order of the keys and the absence of spaces.
    EXPECT_NE(json.Out.find(R"("ok":true,"error":null,"crcIgnored":true)"), std::string::npos) << json.Out.substr(0, 300);
  }
}

TEST_F(BatchLibrary, OptionsReachEveryReport) {
  auto batch = RunProgram("patchscope", {"dump", "--binary", "--knowledge", Path("a.pch2"), Path("c.pch2")});
  auto a = RunProgram("patchscope", {"dump", "--binary", "--knowledge", Path("a.pch2")});
  auto c = RunProgram("patchscope", {"dump", "--binary", "--knowledge", Path("c.pch2")});
  EXPECT_EQ(batch.Status, 0) << batch.Err;
  EXPECT_EQ(batch.Out, a.Out + c.Out);
  // Without this the comparison above would also pass if --knowledge were ignored in the batch and
  // in the single runs alike.
  EXPECT_NE(batch.Out.find("  Knowledge["), std::string::npos);
}

TEST_F(BatchLibrary, MissingPathsFailAndTheRunGoesOn) {
  // The missing path comes first, so the report of a.pch2 shows that the run went on after the
  // failure.
  auto run = RunProgram("patchscope", {"dump", Path("nothing.pch2"), Path("a.pch2")});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(PatchNameLines(run.Out), (std::vector<std::string>{Path("a.pch2")}));
  EXPECT_EQ(Lines(run.Err), (std::vector<std::string>{"patchscope: " + Path("nothing.pch2") +
                                                      ": Could not parse patch: No such file or directory"}));
}

TEST_F(BatchLibrary, KnowledgeIsReadOnceForTheWholeRun) {
  // Without knowledge files the run stops before the first file, with the messages of one load.
  auto run = RunProgram("patchscope", {"--info-dir", Dir.Path().string(), "dump", Dir.Path().string()});
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Out.empty());
  std::vector<std::string> err = Lines(run.Err);
  // Five lines are two for the files not found, one for the exception and two naming what is
  // missing. A load repeated for each file would give more. The indexes below need this count,
  // hence the ASSERT.
  ASSERT_EQ(err.size(), 5u) << run.Err;
  EXPECT_EQ(err[0].rfind("Can't find moduleKnowledge file : ", 0), 0u);
  EXPECT_EQ(err[2], "Exception : Operation aborted");
  // Then what is missing, and only that.
  EXPECT_EQ(err[3], "patchscope: missing knowledge file " + JoinPath(Dir.Path().string(), "module_table.txt"));
  EXPECT_EQ(err[4], "patchscope: missing knowledge file " + JoinPath(Dir.Path().string(), "param_table.txt"));
}

TEST_F(BatchLibrary, JsonGivesOneDocumentPerFileFailuresIncluded) {
  auto run = RunProgram("patchscope", {"dump", "--format", "json", Dir.Path().string()});
  EXPECT_EQ(run.Status, 1);
  std::vector<std::string> lines = Lines(run.Out);
  // Six files are in the library; readme.txt gets no document, the two that fail do.
  ASSERT_EQ(lines.size(), 5u);
  std::vector<std::pair<std::string, bool>> files;
  for (const std::string& line : lines) {
    TJson document = TJson::parse(line);
    files.emplace_back(document["file"], document["ok"]);
  }
  EXPECT_EQ(files, (std::vector<std::pair<std::string, bool>>{{Path("a.pch2"), true},
                                                               {Path("b.pch2"), false},
                                                               {Path("c.pch2"), true},
                                                               {Path("d.prf2"), false},
                                                               {Path("sub/e.pch2"), true}}));
  EXPECT_EQ(Lines(run.Err).size(), 2u) << run.Err;
}

// Records what a run over a library writes; a terminal watches.
class TRecordingOutput : public TStringsSink {
public:
  void WriteReport(std::string_view) override { Events.push_back("report"); }
  void WriteMessage(std::string_view line) override { Events.push_back("message " + std::string(line)); }
  bool ShowsProgress() const override { return true; }
  // An empty line is the request to take the progress display away, so it is recorded under a name
  // of its own.
  void ShowProgress(std::string_view line) override { Events.push_back(line.empty() ? "erase" : "progress"); }
  std::vector<std::string> Events;
};

TEST_F(BatchLibrary, ProgressShowsWhileTheBatchRunsAndIsErasedAtItsEnd) {
  TRecordingOutput output;
  TKnowledgeFiles knowledge(TCommandPaths::Installed().InfoDirectory);
  TDumpOptions options;
  options.Paths = {Dir.Path().string()};
  // The status is 1 because b.pch2 and d.prf2 fail; the progress display must be erased after such
  // a run too.
  EXPECT_EQ(TDumpCommand(knowledge, output).Run(options), 1);
  ASSERT_GE(output.Events.size(), 4u);
  EXPECT_EQ(output.Events[0], "report");
  EXPECT_EQ(output.Events[1], "progress");
  EXPECT_EQ(output.Events.back(), "erase");
}

TEST(BatchCommand, ProgressStaysOffWhenStandardErrorIsNoTerminal) {
  // RunProgram gives the program a file as standard error: only the failure line may appear there.
  fixtures::TTempDir dir;
  fixtures::WriteFile(dir.File("bad.pch2"), fixtures::DamagedPatchFile());
  for (int i = 0; i < 3; ++i) fixtures::WriteFile(dir.File("good" + std::to_string(i) + ".pch2"), fixtures::ExamplePatchFile());
  auto run = RunProgram("patchscope", {"dump", dir.Path().string()});
  EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
  // Lines splits at line feeds only, so progress redrawn with carriage returns could hide inside
  // the one line counted above. It has to be searched for separately.
  EXPECT_EQ(run.Err.find('\r'), std::string::npos);
}

TEST(BatchCommand, ExpectedReportsOfTheCorpusComeOutOfOneBatch) {
  if (fixtures::CorpusDirectory().empty() || fixtures::GoldenDirectory().empty()) GTEST_SKIP() << "no corpus";
  std::vector<std::string> names;
  // NNNN.pch2.txt is the report without options; the others have more dots.
  for (const std::string& name : fixtures::GoldenReportNames())
    if (std::count(name.begin(), name.end(), '.') == 2) names.push_back(name.substr(0, name.size() - 4));
  // Guards against passing on a nearly empty list. Cutting the last four characters turns
  // "NNNN.pch2.txt" into "NNNN.pch2", the name of the corpus file itself.
  ASSERT_GT(names.size(), 30u);
  // The text serves both as a switch for the two options and as part of the report's file name, as
  // in "NNNN.pch2.binary.knowledge.txt".
  for (std::string options : {"", ".binary.knowledge"}) {
    std::vector<std::string> arguments = {"dump"};
    if (!options.empty()) arguments.insert(arguments.end(), {"--binary", "--knowledge"});
    std::string expected;
    for (const std::string& name : names) {
      arguments.push_back((fixtures::CorpusDirectory() / name).string());
      fixtures::Bytes report = fixtures::ReadFile(fixtures::GoldenReport(name + options + ".txt").string());
      expected.append(report.begin(), report.end());
    }
    auto run = RunProgram("patchscope", arguments);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Compared inside EXPECT_TRUE, so a difference prints this sentence and not both texts in
    // full.
    EXPECT_TRUE(run.Out == expected) << "the batch differs from the expected reports" << options;
  }
}

TEST(BatchCommand, UsageErrors) {
  // An unknown format, no path at all, and an option that stats does not take. Status 2 sets these
  // apart from the 1 of a run in which files failed.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dump", "--format", "xml", "x.pch2"}, {"stats"}, {"stats", "--slots", "x"}}) {
    auto run = RunProgram("patchscope", arguments);
    EXPECT_EQ(run.Status, 2) << arguments[1];
    EXPECT_TRUE(run.Out.empty());
  }
}

}  // namespace
}  // namespace ps
