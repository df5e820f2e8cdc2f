// Every real file loads exactly as its size and CRC say.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "format/Patch.h"
#include "support/TempDir.h"

namespace ps {
namespace {

// Version and PatchType stay text because the test compares them with std::to_string of the loaded
// numbers. Bytes is a number for the comparison with the size limit.
struct TIndexRow {
  std::string File;
  int Bytes = 0;
  std::string Version, PatchType, CrcOk;
};

// An index that cannot be opened gives no rows, which the caller's check on the row count catches.
std::vector<TIndexRow> ReadIndex(const std::filesystem::path& corpus) {
  std::ifstream index(corpus / "INDEX.tsv");
  std::vector<TIndexRow> rows;
  std::string line;
  std::getline(index, line);  // column names
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    TIndexRow row;
    std::string bytes;
    // The reads follow the column order of the index; columns after the fifth are ignored.
    std::getline(fields, row.File, '\t');
    std::getline(fields, bytes, '\t');
    std::getline(fields, row.Version, '\t');
    std::getline(fields, row.PatchType, '\t');
    std::getline(fields, row.CrcOk, '\t');
    row.Bytes = std::stoi(bytes);
    rows.push_back(row);
  }
  return rows;
}

TEST(CorpusContainer, EveryFileLoadsAsItsIndexSays) {
  std::filesystem::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus beside the project";
  std::vector<TIndexRow> rows = ReadIndex(corpus);
  ASSERT_GT(rows.size(), 3000u);
  TPatch patch;
  for (const TIndexRow& row : rows) {
    std::string path = (corpus / row.File).string();
    bool loads = patch.LoadFromFile(path);
    // "-": no body at all, which does not load.
    bool expected = row.Bytes < TAbstractPatch::kSizeLimit && row.CrcOk == "yes";
    // A mismatch counts in both directions: loading a file the index marks as bad fails just like
    // refusing a good one.
    ASSERT_EQ(loads, expected) << row.File;
    if (!loads) continue;
    EXPECT_EQ(std::to_string(patch.Version), row.Version) << row.File;
    EXPECT_EQ(std::to_string(patch.PatchType), row.PatchType) << row.File;
  }
}

}  // namespace
}  // namespace ps
