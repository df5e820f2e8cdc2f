/*
 * Checks what the two base classes provide before any particular chunk type adds fields: the frame
 * and default lines of a dump, the default lookups, reading and matching the header, keeping a
 * copy of the chunk's bits, and the binary rows. Two small subclasses make the bases usable. The
 * chunk one gets its type and length preset and is then read from a hose, in that order.
 */
#include "format/PatchChunk.h"

#include <gtest/gtest.h>

#include "support/FixtureWriter.h"
#include "support/PatchReports.h"

namespace ps {
namespace {

// Adds nothing but the class name, so what the tests see of reading and dumping comes from
// TPatchChunk.
class TPlainChunk : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;
  std::string_view ClassName() const override { return "TPlainChunk"; }
};

// Reads nothing and reports success, since these tests use it only for its dump and default
// lookups.
class TPlainData : public TPatchData {
public:
  using TPatchData::TPatchData;
  bool ReadFromHose(TBitHose&) override { return true; }
  std::string_view ClassName() const override { return "TPlainData"; }
};

using fixtures::HoseOf;

// A chunk object as the patch makes it: TypeId and DataLength preset from the header.
std::unique_ptr<TPlainChunk> ReadChunk(TBitHose& hose, uint8_t type, uint16_t length, bool* result = nullptr) {
  auto chunk = std::make_unique<TPlainChunk>(nullptr);
  chunk->TypeId = type;
  chunk->DataLength = length;
  bool ok = chunk->ReadFromHose(hose);
  if (result) *result = ok;
  return chunk;
}

// The frame uses the class name without its T and is indented two spaces per level, here one
// level. With no parent, lookups return null or the not-found text instead of failing.
TEST(PatchData, DefaultFieldsAndFrame) {
  TPlainData data(nullptr);
  TStrings lines = fixtures::DumpOf(data, true, false, 1);
  EXPECT_EQ(lines, (TStrings{"  PlainData", "  [", "    // PatchData", "    class = PlainData", "  ] // PlainData"}));
  EXPECT_EQ(data.FindModule(0, 1), nullptr);
  EXPECT_EQ(data.FindModuleName(0, 1), "module_name_not_found");
}

TEST(PatchChunk, ReadsItsHeaderAndCopiesTheWholeChunk) {
  TBitHose hose = HoseOf(fixtures::Chunk(0x6F, fixtures::Bytes{1, 2, 3, 4, 5}));
  bool ok = false;
  auto chunk = ReadChunk(hose, 0x6F, 5, &ok);
  EXPECT_TRUE(ok);
  // Only the header is consumed, which leaves the hose at the first data bit for a subclass to go
  // on from.
  EXPECT_EQ(hose.ReadPosition, 24);
  // The copy holds header and data, 3 + 5 = 8 bytes, so data positions in it are shifted by 24
  // bits. The fifth data byte starts at 24 + 4 * 8 = 56.
  EXPECT_EQ(chunk->Bits().Size(), 64);
  EXPECT_EQ(chunk->Bits().GetBits(56, 8), 5u);
}

TEST(PatchChunk, ChunkRunningPastTheBodyKeepsWhatExists) {
  TBitHose hose = HoseOf(fixtures::ChunkWithLength(0x6F, 10, fixtures::Bytes{1, 2}));  // 5 bytes: two cells
  bool ok = false;
  auto chunk = ReadChunk(hose, 0x6F, 10, &ok);
  EXPECT_TRUE(ok);  // the header matched
  // The length field promises 13 bytes in all, but the copy ends with the two stored cells of 32
  // bits, which hold the 5 real bytes and padding.
  EXPECT_EQ(chunk->Bits().Size(), 64);

  // A new hose is needed because the first read has already moved past the header.
  TBitHose other = HoseOf(fixtures::ChunkWithLength(0x6F, 10, fixtures::Bytes{1, 2}));
  ReadChunk(other, 0x60, 10, &ok);  // a header that does not match
  EXPECT_FALSE(ok);
}

// A row shows eight bytes with a wider gap after the fourth, and the header counts as the first
// three. So 13 data bytes make 16 and fill two rows exactly, with no empty third row.
TEST(PatchChunk, BinaryRows) {
  struct Row {
    fixtures::Bytes data;
    TStrings expected;
  };
  const Row rows[] = {
      {{}, {"    // 0000 :  #01101111 #00000000 #00000000"}},
      {{0xFF, 0x01, 0x80, 0x00, 0x10},
       {"    // 0000 :  #01101111 #00000000 #00000101 #11111111  #00000001 #10000000 #00000000 #00010000"}},
      {fixtures::Bytes(13, 0xAA),
       {"    // 0000 :  #01101111 #00000000 #00001101 #10101010  #10101010 #10101010 #10101010 #10101010",
        "    // 0008 :  #10101010 #10101010 #10101010 #10101010  #10101010 #10101010 #10101010 #10101010"}},
  };
  for (const Row& row : rows) {
    TBitHose hose = HoseOf(fixtures::Chunk(0x6F, row.data));
    auto chunk = ReadChunk(hose, 0x6F, static_cast<uint16_t>(row.data.size()));
    TStrings lines;
    chunk->DumpBinary(lines, 1);
    EXPECT_EQ(lines, row.expected);
  }
}

// The type, the length and the data marker appear with the binary rows, not with the knowledge
// flag, which changes nothing for this plain chunk.
TEST(PatchChunk, HeaderLinesOnlyWithBinary) {
  TBitHose hose = HoseOf(fixtures::Chunk(0x4A, fixtures::Bytes{}));
  auto chunk = ReadChunk(hose, 0x4A, 0);
  TStrings plain = fixtures::DumpOf(*chunk, false, true, 1);
  TStrings binary = fixtures::DumpOf(*chunk, true, false, 1);
  EXPECT_EQ(plain, (TStrings{"  PlainChunk", "  [", "  ] // PlainChunk"}));
  EXPECT_EQ(binary, (TStrings{"  PlainChunk", "  [", "    // 0000 :  #01001010 #00000000 #00000000",
                              "    TypeId     = $4A", "    DataLength = 0", "    // ---- data -----",
                              "  ] // PlainChunk"}));
}

}  // namespace
}  // namespace ps
