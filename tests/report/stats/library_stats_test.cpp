/*
 * Runs the patchscope program's stats command as a user would and checks its exit status and
 * output. Two tests run it over the same small made-up library, once for the exact text and once
 * for JSON, so their expected numbers must change together. The last test runs it over the real
 * corpus, where it compares the totals with the corpus index and with each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/FileFixtures.h"
#include "support/json/JsonSchema.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

// Two example patches (OscB, ClkDiv, 2-Out each), a performance whose four slots hold one OscB
// each, a damaged patch, a file without a body and a slot patch (one OscB) that stops at its
// cable list.
class StatsLibrary : public ::testing::Test {
protected:
  // The folder is made before the file that goes into it. Because p.prf2 lies one level down, the
  // expected total of 6 also proves that stats searches subfolders.
  void SetUp() override {
    std::filesystem::create_directories(Dir.Path() / "perf");
    fixtures::WriteFile(Dir.File("a.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("b.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("bad.pch2"), fixtures::DamagedPatchFile());
    fixtures::WriteFile(Dir.File("broken.pch2"), fixtures::PatchFile("", 23, 0, fixtures::BrokenSlotRun()));
    fixtures::WriteFile(Dir.File("empty.pch2"), fixtures::EmptyBodyFile());
    fixtures::WriteFile(Dir.File("perf/p.prf2"), fixtures::ExamplePerformanceFile());
  }
  fixtures::TTempDir Dir;
};

// The 6 files are 3 patches, 1 performance and 2 failures; broken.pch2 counts as a patch although
// its decoding stopped. OscB reaches 7 modules in 4 files: one each in a, b and broken, and four
// in the performance. Types come by falling counts, and the tie at 2 has the lower TypeId first.
TEST_F(StatsLibrary, CountsFilesFailuresAndModuleTypes) {
  auto run = RunProgram("patchscope", {"stats", Dir.Path().string()});
  // With failed files in the library the status is 1, yet the report is complete and the failures
  // are named in it, not on the error stream.
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(run.Err.empty()) << run.Err;
  std::string bad = Dir.File("bad.pch2");
  EXPECT_EQ(run.Out,
            "Files                                   6\n"
            "  patch                                 3\n"
            "  performance                           1\n"
            "  failed                                2\n"
            "Failed files by reason\n"
            "  CRC-16 error                          1\n"
            "  too short                             1\n"
            "Failed files\n"
            "  " + bad + ": CRC-16 of the body is 0x429E, not 0\n"
            "  " + Dir.File("empty.pch2") + ": the file has no body after its header\n"
            "Decoding stopped before the CRC\n"
            "  chunk not readable                    1\n"
            "Files whose decoding stopped\n"
            "  " + Dir.File("broken.pch2") + ": decoding stopped at chunk 0x52 (byte 31): a record in it could not be read\n"
            "Module types in use                     3\n"
            "  TypeId  ShortName        Class               Files  Modules\n"
            "       7  OscB             MOscB                   4        7\n"
            "       4  2-Out            M2out                   2        2\n"
            "      69  ClkDiv           MClkDiv                 2        2\n");
}

TEST_F(StatsLibrary, JsonHoldsTheSameCounts) {
  auto run = RunProgram("patchscope", {"stats", "--format", "json", Dir.Path().string()});
  EXPECT_EQ(run.Status, 1);
  TJson stats = TJson::parse(run.Out);
  // The check returns a list of problems, so an empty list means that the document has the
  // expected form.
  EXPECT_EQ(testing::CheckStatsDocument(stats), std::vector<std::string>{});
  EXPECT_EQ(stats["files"], 6);
  EXPECT_EQ(stats["byPatchType"], TJson::parse(R"([{"patchType":0,"name":"patch","files":3},
      {"patchType":1,"name":"performance","files":1}])"));
  EXPECT_EQ(stats["failed"], 2);
  EXPECT_EQ(stats["failuresByReason"], TJson::parse(R"({"badCrc":1,"tooShort":1})"));
  EXPECT_EQ(stats["failures"][0]["file"], Dir.File("bad.pch2"));
  EXPECT_EQ(stats["stoppedEarly"], TJson::parse(R"({"chunkFailed":1})"));
  // The path is pasted into JSON text unescaped, so it must hold no quote or backslash, or the
  // parse would fail or give another path.
  EXPECT_EQ(stats["stoppedFiles"], TJson::parse(R"([{"file":")" + Dir.File("broken.pch2") +
                                                R"(","fileHex":null,"note":"decoding stopped at chunk 0x52 (byte 31): a record in it could not be read"}])"));
  EXPECT_EQ(stats["moduleTypes"], TJson::parse(R"([
      {"typeId":7,"shortName":"OscB","class":"MOscB","files":4,"modules":7},
      {"typeId":4,"shortName":"2-Out","class":"M2out","files":2,"modules":2},
      {"typeId":69,"shortName":"ClkDiv","class":"MClkDiv","files":2,"modules":2}])"));
}

TEST(CorpusStats, EveryFileIsCountedOnceAndOnlyTheDamagedOnesFail) {
  std::filesystem::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  auto run = RunProgram("patchscope", {"stats", "--format", "json", corpus.string()});
  EXPECT_EQ(run.Status, 1);
  TJson stats = TJson::parse(run.Out);
  EXPECT_EQ(testing::CheckStatsDocument(stats), std::vector<std::string>{});
  int lines = 0;
  // The index has one heading line and then a line per file, hence lines - 1 below. If it cannot
  // be opened, lines stays 0 and the comparison with -1 fails.
  std::ifstream index(corpus / "INDEX.tsv");
  for (std::string line; std::getline(index, line);) ++lines;
  EXPECT_EQ(stats["files"], lines - 1);
  EXPECT_EQ(stats["failuresByReason"], TJson::parse(R"({"badCrc":2,"tooShort":1})"));
  // A file belongs either to one patch type or to the failures, so the sums must meet; one counted
  // twice or left out would break the equality.
  int byType = 0;
  for (const TJson& entry : stats["byPatchType"]) byType += entry["files"].get<int>();
  EXPECT_EQ(byType + stats["failed"].get<int>(), stats["files"].get<int>());
}

}  // namespace
}  // namespace ps
