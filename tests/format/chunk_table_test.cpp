#include "format/ChunkTable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "format/FileDecoder.h"
#include "report/json/JsonReport.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;

// A chunk of the row's type that the row takes: its Location first where it reads one.
Bytes ChunkOf(const TChunkRow& row) {
  if (row.Kind == TChunkKind::PatchDescription) return fixtures::PatchDescriptionChunk(1, 0, 0, 0, 0);
  if (row.Kind == TChunkKind::ModuleList) return fixtures::ModuleListChunk(row.Location, {{7, 1, 0, 0, 0, 0, 0, {}}});
  int location = row.Location == TChunkRow::kAnyLocation ? 0 : row.Location;
  return fixtures::Chunk(row.Type, fixtures::TBitWriter().Put(2, location).Put(30, 0).ToBytes());
}

// The JSON document of a decoded patch, read back.
nlohmann::json JsonOf(const TPatch& patch) {
  TDecodedFile file;
  file.Path = "table.pch2";
  file.Result.Status = TLoadStatus::Loaded;
  file.Result.Chunks = patch.Chunks();
  file.Result.End = patch.DecodeEnd();
  file.Patch = &patch;
  TJsonWriter json;
  WriteFileJson(json, file);
  return nlohmann::json::parse(json.Text());
}

// Every row's chunk decodes into the row's slot, reports under the row's title and appears in the
// JSON document under the row's key: in its area for the area chunks, in the patch for the others,
// whose fields have a member of their own where the row gives its key.
TEST(ChunkTable, EveryRowDecodesReportsAndIsWritten) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  for (const TChunkRow& row : ChunkTable()) {
    std::string what(row.Title);
    auto patch = fixtures::LoadPatch({ChunkOf(row)}, knowledge.get());
    EXPECT_TRUE(patch->DecodeEnd().Complete()) << what;
    const TPatchChunk* chunk = patch->Slot(row.Slot);
    ASSERT_NE(chunk, nullptr) << what;
    EXPECT_EQ(chunk->ClassName(), "T" + std::string(row.Title)) << what;
    EXPECT_EQ(fixtures::DumpOf(*chunk).front(), row.Title) << what;

    nlohmann::json document = JsonOf(*patch)["patch"];
    nlohmann::json member;
    if (row.InArea()) {
      for (const nlohmann::json& area : document["areas"])
        if (area["location"] == row.Location) member = area[std::string(row.JsonKey)];
    } else {
      member = document[std::string(row.JsonKey)];
    }
    EXPECT_TRUE(row.SlotCount > 1 ? member.is_array() && member.size() == 1 : member.is_object()) << what;
    if (!row.FieldsJsonKey.empty()) {
      EXPECT_TRUE(document[std::string(row.FieldsJsonKey)].is_object()) << what;
    }
  }
}

// Every slot belongs to exactly one row, and a Location picks at most one row of a type.
TEST(ChunkTable, RowsShareNoSlot) {
  std::vector<int> owners(kChunkSlotCount, 0);
  for (const TChunkRow& row : ChunkTable())
    for (int i = 0; i < row.SlotCount; ++i) ++owners[static_cast<int>(row.Slot) + i];
  EXPECT_EQ(owners, std::vector<int>(kChunkSlotCount, 1));
  for (const TChunkRow& row : ChunkTable())
    EXPECT_EQ(FindChunkRow(row.Type, row.Location), &row) << row.Title;
}

}  // namespace
}  // namespace ps
