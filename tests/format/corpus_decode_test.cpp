// The real files decode through to their CRC with the shipped knowledge, no file crashes the dump,
// and every report equals its expected report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/DumpCommand.h"
#include "common/Errors.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(const fs::path& corpus) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".pch2" || extension == ".prf2")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadText(const fs::path& file) {
  fixtures::Bytes bytes = fixtures::ReadFile(file.string());
  return std::string(bytes.begin(), bytes.end());
}

class CorpusDecode : public testing::Test {
protected:
  void SetUp() override {
    Corpus = fixtures::CorpusDirectory();
    if (Corpus.empty()) GTEST_SKIP() << "no corpus beside the project";
    Knowledge = std::make_unique<TModuleKnowledgeTable>("info/module_table.txt");
    Patch.ModuleKnowledgeTable = Knowledge.get();
  }

  fs::path Corpus;
  std::unique_ptr<TModuleKnowledgeTable> Knowledge;
  TPatch Patch;
};

TEST_F(CorpusDecode, EveryPatchFromVersion20DecodesToItsCrc) {
  // Four stray bytes after the last chunk, met as an unknown chunk type once everything real was read.
  const fs::path strayBytes = "1108.pch2";
  int checked = 0;
  for (const fs::path& file : CorpusFiles(Corpus)) {
    if (!Patch.LoadFromFile(file.string()) || Patch.PatchType != 0 || Patch.Version < 20) continue;
    ++checked;
    TDecodeStop expected = file.filename() == strayBytes ? TDecodeStop::UnknownChunk : TDecodeStop::ReachedCrc;
    EXPECT_EQ(Patch.DecodeEnd().Stop, expected) << file << " stopped: " << DecodeStopText(Patch.DecodeEnd().Stop);
  }
  EXPECT_GT(checked, 2000);
}

TEST_F(CorpusDecode, NoFileBreaksTheDump) {
  TStrings lines;
  for (const fs::path& file : CorpusFiles(Corpus)) {
    if (!Patch.LoadFromFile(file.string())) continue;
    try {
      Patch.Dump(lines, 0, true, true);
    } catch (const ERangeError&) {
      // A value without a name (a category above 15, a patch type above 1) ends the dump by design.
      continue;
    }
    ASSERT_GE(lines.size(), 5u) << file;
    EXPECT_EQ(lines.back(), "] // Patch") << file;
  }
}

// Expected reports are named NNNN.pch2[.binary][.knowledge].txt after their file and options.
TEST(CorpusGolden, EveryReportEqualsItsExpectedReport) {
  fs::path corpus = fixtures::CorpusDirectory();
  fs::path golden = "../shared/golden";
  if (corpus.empty() || !fs::is_directory(golden)) GTEST_SKIP() << "no corpus or expected reports";
  TStringsSink sink;
  TKnowledgeFiles knowledge("info");
  TPatch patch;
  TStrings lines;
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(golden)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    std::string options = name.substr(9, name.size() - 9 - 4);  // between "NNNN.pch2" and ".txt"
    TDumpCommand(knowledge, sink)
        .InfoDump(patch, lines, (corpus / name.substr(0, 9)).string(), options.find(".binary") != std::string::npos,
                  options.find(".knowledge") != std::string::npos);
    ASSERT_TRUE(sink.ShowsReport) << name << ": " << (sink.Lines.empty() ? "" : sink.Lines.back());
    EXPECT_EQ(sink.Lines.Text(), ReadText(entry.path())) << name;
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace ps
