/*
 * Checks the description chunk, whose fields are packed without regard to byte borders after seven
 * leading bytes. The example is written as a bit string, turned into a chunk and loaded through a
 * patch, and its dump is compared field by field. Further tests look at the binary rows placed
 * before the fields and at a category number that has no name.
 */
#include "format/PatchDescription.h"

#include <gtest/gtest.h>

#include "common/Errors.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::TBitWriter;

// Seven zero bytes, then the fields after them as bits.
Bytes DescriptionChunk(const std::string& bits) {
  // The writer takes the bits in the order given, and the data is filled up to a whole byte: 56 +
  // 52 bits of the example make 108, stored as 14 bytes.
  TBitWriter data;
  data.PutBytes(Bytes(7, 0)).PutBits(bits);
  return fixtures::Chunk(0x21, data);
}

// Groups follow the order of the dump. The first is an unknown field, 00100 is 4 voices, the 14
// bits give 120 for the bar position, and after another unknown field seven single bits are the
// visibility flags, red to white. Then come 2 for legato, variation 3 and category 8.
const std::string kExampleBits = "10110 00100 00000001111000 101 1010101 10 00000011 00001000";

TEST(PatchDescription, ReportsEveryFieldOfTheExample) {
  auto patch = fixtures::LoadPatch({DescriptionChunk(kExampleBits)}, nullptr);
  ASSERT_TRUE(patch->PatchDescription());
  // The alternating flag bits make neighbouring colors differ, so two swapped flags would show up
  // here.
  EXPECT_EQ(fixtures::DumpOf(*patch->PatchDescription()), (TStrings{
                                                            "PatchDescription",
                                                            "[",
                                                            "  Unknown1        = [ 00 00 00 00 00 00 00]",
                                                            "  Unknown2        = #10110",
                                                            "  VoiceCount      = 4",
                                                            "  BarPosition     = 120",
                                                            "  Unknown3        = #101",
                                                            "  RedVisible      = True",
                                                            "  BlueVisible     = False",
                                                            "  YellowVisible   = True",
                                                            "  OrangeVisible   = False",
                                                            "  GreenVisible    = True",
                                                            "  PurpleVisible   = False",
                                                            "  WhiteVisible    = True",
                                                            "  MonoPoly        = legato",
                                                            "  ActiveVariation = 3",
                                                            "  Category        = Lead",
                                                            "] // PatchDescription",
                                                        }));
}

TEST(PatchDescription, BinaryRowsAndHeaderLinesPrecedeTheFields) {
  auto patch = fixtures::LoadPatch({DescriptionChunk(kExampleBits)}, nullptr);
  TStrings lines = fixtures::DumpOf(*patch->PatchDescription(), true);
  // Title and bracket, three binary rows, three header lines, fifteen fields and the closing line
  // make 24 lines.
  ASSERT_EQ(lines.size(), 2u + 3 + 3 + 15 + 1);  // 17 chunk bytes: rows of 8, 8 and 1 byte
  EXPECT_EQ(lines[2].substr(0, 26), "  // 0000 :  #00100001 #00");
  // Row offsets are hexadecimal, so 0010 is byte 16, the last of the 17.
  EXPECT_EQ(lines[4], "  // 0010 :  #10000000");  // the low half of Category, then padding
  EXPECT_EQ(lines[5], "  TypeId     = $21");
  EXPECT_EQ(lines[6], "  DataLength = 14");
  EXPECT_EQ(lines[7], "  // ---- data -----");
  EXPECT_EQ(lines[8], "  Unknown1        = [ 00 00 00 00 00 00 00]");
}

// Fifteen is the last category with a name. Sixteen is decoded without complaint, and the error
// comes only when the patch is dumped, so whoever dumps a patch has to be ready for ERangeError.
TEST(PatchDescription, CategoryWithoutANameEndsTheWholeDump) {
  auto named = fixtures::LoadPatch({fixtures::PatchDescriptionChunk(1, 0, 0, 0, 15)}, nullptr);
  TStrings lines;
  named->Dump(lines, 0, false, false);
  EXPECT_EQ(fixtures::Slice(lines, "    Category        = User 2", 1).size(), 1u);

  auto unnamed = fixtures::LoadPatch({fixtures::PatchDescriptionChunk(1, 0, 0, 0, 16)}, nullptr);
  // The exception leaves the dump of the whole patch, not just that of the description. Lines
  // written before it may remain in the list, so it should not be taken for a full report.
  EXPECT_THROW(unnamed->Dump(lines, 0, false, false), ERangeError);
}

}  // namespace
}  // namespace ps
