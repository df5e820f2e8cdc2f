/*
 * Loads patches built in memory from hand-made chunks and checks which slots they fill, why
 * decoding stops and what the text report shows. A chunk goes through LoadPatch or LoadFromBytes
 * into the slot for its type and Location, and the tests read it back through an accessor or from
 * the lines of Dump. The knowledge table is handed over as a raw pointer, so a test that uses one
 * creates it before the patch and keeps it to the end.
 */
#include "format/Patch.h"

#include <gtest/gtest.h>

#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::Chunk;

// The chunk titles of a report: the lines one level deep that are neither brackets nor the
// container's three lines.
TStrings Titles(const TPatch& patch) {
  TStrings lines, titles;
  // With both options off no raw rows are mixed in. Deeper lines have a space at index 2 and drop
  // out below.
  patch.Dump(lines, 0, false, false);
  for (std::string_view line : lines)
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line[2] != '[' && line[2] != ']' &&
        line.find(" = ") == std::string::npos)
      titles.push_back(line.substr(2));
  return titles;
}

Bytes Modules(uint8_t location) { return fixtures::ModuleListChunk(location, {{7, 1, 0, 0, 0, 0, 0, {}}}); }
Bytes Located(uint8_t type, uint8_t location) {
  return Chunk(type, fixtures::TBitWriter().Put(2, location).Put(22, 0).ToBytes());
}

TEST(Patch, FilesChunksBySlotAndStopsWhereNoSlotFits) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  const Bytes description = fixtures::PatchDescriptionChunk(1, 0, 0, 0, 0);
  const Bytes text = Chunk(0x6F, Bytes{'h', 'i'});
  struct Row {
    std::string name;
    std::vector<Bytes> chunks;
    TStrings titles;
    TDecodeStop stop;
  };
  // Titles come out in slot order, whatever the order in the file, so the reversed rows expect the
  // same list as the first. Where decoding stops early, the chunks before the stop keep their
  // slots and those after it are not filed: "settings Location 3" still shows the text pad in
  // front of it but no description. A module list that fails stays in its slot, so its title is
  // expected too.
  const Row rows[] = {
      {"no chunks", {}, {}, TDecodeStop::ReachedCrc},
      {"file order",
       {description, Modules(1), Modules(0)},
       {"PatchDescription", "ModuleList", "ModuleList"},
       TDecodeStop::ReachedCrc},
      {"reversed",
       {Modules(0), Modules(1), description},
       {"PatchDescription", "ModuleList", "ModuleList"},
       TDecodeStop::ReachedCrc},
      {"every kind, reversed",
       {text, Located(0x5A, 0), Located(0x5A, 1), Chunk(0x5B, Bytes{}), Chunk(0x60, Bytes{}), Chunk(0x62, Bytes{}),
        Chunk(0x65, Bytes{}), Located(0x4D, 0), Located(0x4D, 1), Located(0x4D, 2), Located(0x52, 0), Located(0x52, 1),
        Chunk(0x69, Bytes{}), Modules(0), Modules(1), description},
       {"PatchDescription", "ModuleList", "ModuleList", "Unknown1", "CableList", "CableList", "PatchSettings",
        "ModuleParameters", "ModuleParameters", "Unknown2", "KnobAssignments", "ControllerAssignments", "Unknown3",
        "ModuleNames", "ModuleNames", "TextPad"},
       TDecodeStop::ReachedCrc},
      {"unknown type", {Modules(1), Chunk(0x99, Bytes{1}), text}, {"ModuleList"}, TDecodeStop::UnknownChunk},
      {"performance chunk", {Chunk(0x11, Bytes{0, 0}), description}, {}, TDecodeStop::UnknownChunk},
      {"settings Location 3", {text, Located(0x4D, 3), description}, {"TextPad"}, TDecodeStop::UnknownChunk},
      {"module list Location 2", {Located(0x4A, 2), description}, {}, TDecodeStop::UnknownChunk},
      {"cable list Location 3", {Located(0x52, 3), description}, {}, TDecodeStop::UnknownChunk},
      {"names Location 2", {Located(0x5A, 2), description}, {}, TDecodeStop::UnknownChunk},
      {"four 0x5B",
       {Chunk(0x5B, Bytes{}), Chunk(0x5B, Bytes{}), Chunk(0x5B, Bytes{}), Chunk(0x5B, Bytes{}), text},
       {"Unknown3", "Unknown3", "Unknown3"},
       TDecodeStop::UnknownChunk},
      {"failing module list",
       {fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}, 250), text},
       {"ModuleList"},
       TDecodeStop::ChunkFailed},
      {"length past the CRC", {text, fixtures::ChunkWithLength(0x6F, 50, Bytes{1})}, {"TextPad"}, TDecodeStop::PastEnd},
  };
  for (const Row& row : rows) {
    auto patch = fixtures::LoadPatch(row.chunks, knowledge.get());
    EXPECT_EQ(Titles(*patch), row.titles) << row.name;
    EXPECT_EQ(patch->DecodeEnd().Stop, row.stop) << row.name;
  }
}

TEST(Patch, ReportFramesTheContainerLines) {
  auto patch = fixtures::LoadPatch({}, nullptr);
  patch->PatchName = "x.pch2";
  // The old line must be gone afterwards: Dump replaces the content of the list and does not
  // append to it.
  TStrings lines = {"stale"};
  patch->Dump(lines, 0, true, true);
  EXPECT_EQ(lines,
            (TStrings{"Patch", "[", "  PatchName = x.pch2", "  Version   = 23", "  PatchType = patch", "] // Patch"}));
}

TEST(Patch, RepeatedKindsKeepTheLastOrTheFirstThree) {
  auto patch = fixtures::LoadPatch(
      {fixtures::PatchDescriptionChunk(1, 0, 0, 0, 0), fixtures::PatchDescriptionChunk(7, 0, 0, 0, 0),
       Chunk(0x5B, Bytes{1}), Chunk(0x5B, Bytes{2}), Chunk(0x5B, Bytes{3})},
      nullptr);
  EXPECT_EQ(patch->PatchDescription()->VoiceCount, 7);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(patch->Unknown3(i));
    // Bits() begins with the chunk's header, 8 bits of type and 16 of length, so bit 24 is the
    // first data byte: 1, 2 and 3 in file order.
    EXPECT_EQ(patch->Unknown3(i)->Bits().GetBits(24, 8), uint32_t(i + 1));
  }
}

TEST(Patch, SmallChunksShowTheirRawBytes) {
  auto patch = fixtures::LoadPatch({Chunk(0x6F, Bytes{'H', 'e', 'l', 'l', 'o'})}, nullptr);
  EXPECT_EQ(fixtures::DumpOf(*patch->TextPad()), (TStrings{"TextPad", "[", "] // TextPad"}));
  // The raw row covers the header as well: $6F, the length 0 and 5, then the five letters, eight
  // bytes in one row with a wider gap after the fourth.
  EXPECT_EQ(fixtures::DumpOf(*patch->TextPad(), true),
            (TStrings{"TextPad", "[",
                      "  // 0000 :  #01101111 #00000000 #00000101 #01001000  #01100101 #01101100 #01101100 #01101111",
                      "  TypeId     = $6F", "  DataLength = 5", "  // ---- data -----", "] // TextPad"}));
}

TEST(Patch, LoadReplacesThePreviousChunks) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  TPatch patch;
  patch.ModuleKnowledgeTable = knowledge.get();
  ASSERT_TRUE(patch.LoadFromBytes(fixtures::PatchFile("", 23, 0, {Modules(1), Chunk(0x6F, Bytes{})})));
  // The second file has only a module list for the other location, so anything left in the VA or
  // text pad slot would come from the first load. The knowledge table is set once and must reach
  // the chunks of both loads.
  ASSERT_TRUE(patch.LoadFromBytes(fixtures::PatchFile("", 23, 0, {Modules(0)})));
  EXPECT_FALSE(patch.ModuleListVA());
  EXPECT_FALSE(patch.TextPad());
  EXPECT_TRUE(patch.ModuleListFX());
  EXPECT_EQ(patch.ModuleListFX()->ModuleKnowledgeTable, knowledge.get());
}

}  // namespace
}  // namespace ps
