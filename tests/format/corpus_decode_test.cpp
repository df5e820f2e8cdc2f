// The real files decode through to their CRC with the shipped knowledge, no file crashes the dump,
// and every report equals its expected report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DumpCommand.h"
#include "common/Errors.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;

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

// Every patch of every version decodes to its CRC by its own counts, and every slot of every
// performance in the four-slot layout to its end, as the JSON documents tell.
TEST_F(CorpusDecode, EveryPatchAndEverySlotDecodesToItsEnd) {
  // Four stray bytes after the last chunk, met as an unknown chunk type once everything real was read.
  const std::string strayBytes = "1108.pch2";
  auto run = fixtures::RunProgram("patchscope", {"dump", "--format", "json", Corpus.string()});
  std::istringstream documents(run.Out);
  int patches = 0, slots = 0;
  for (std::string line; std::getline(documents, line);) {
    nlohmann::json document = nlohmann::json::parse(line);
    std::string file = fs::path(document["file"].get<std::string>()).filename().string();
    if (!document["ok"]) continue;
    if (document["container"]["patchType"]["value"] == 0) {
      ++patches;
      EXPECT_EQ(document["patch"]["decoding"]["stop"], file == strayBytes ? "unknownChunk" : "reachedCrc")
          << file << ": " << document["patch"]["decoding"]["reason"];
    }
    if (!document["performance"].is_object()) continue;
    for (const nlohmann::json& slot : document["performance"]["slots"]) {
      ++slots;
      EXPECT_EQ(slot["patch"]["decoding"]["stop"], "reachedCrc")
          << file << " slot " << slot["slot"] << ": " << slot["patch"]["decoding"]["reason"];
    }
  }
  EXPECT_GT(patches, 2000);
  EXPECT_GT(slots, 2400);
}

TEST_F(CorpusDecode, NoFileBreaksTheDump) {
  TStrings lines;
  for (const fs::path& file : fixtures::PatchFilesIn(Corpus, fixtures::TFolderDepth::Whole)) {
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

TEST(CorpusGolden, EveryReportEqualsItsExpectedReport) {
  fs::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty() || fixtures::GoldenDirectory().empty()) GTEST_SKIP() << "no corpus or expected reports";
  TStringsSink sink;
  TKnowledgeFiles knowledge("info");
  TOpenedFile opened;
  int compared = 0;
  for (const std::string& name : fixtures::GoldenReportNames()) {
    std::string options = name.substr(9, name.size() - 9 - 4);  // between "NNNN.pch2" and ".txt"
    TDumpCommand(knowledge, sink)
        .InfoDump(opened, (corpus / name.substr(0, 9)).string(), options.find(".binary") != std::string::npos,
                  options.find(".knowledge") != std::string::npos);
    ASSERT_TRUE(sink.ShowsReport) << name << ": " << (sink.Lines.empty() ? "" : sink.Lines.back());
    EXPECT_EQ(sink.Lines.Text(), ReadText(fixtures::GoldenReport(name))) << name;
    ++compared;
  }
  EXPECT_GE(compared, 4 * 35);  // 35 files in four option combinations
}

}  // namespace
}  // namespace ps
