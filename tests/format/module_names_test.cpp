/*
 * Checks how the names chunk is decoded and how its entries are looked up by module index. A chunk
 * holds a location, an unknown field, a count and then entries of one index byte and a text. The
 * first test writes these bits by hand and goes through a patch, so that lookups by location can
 * be tried too; the second reads a shortened chunk directly.
 */
#include "format/ModuleNames.h"

#include <gtest/gtest.h>

#include "support/PatchRecords.h"
#include "support/PatchReports.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::TBitWriter;

// The four entries cover the ways a name can end and a repeated index. Each entry starts where the
// previous one ended, so one misjudged end would spoil all that follow.
TEST(ModuleNames, ReadsNamesUpToZeroOrSixteenCharacters) {
  TBitWriter data;
  // Two bits of location, six of the unknown field and eight of the count, which makes two whole
  // bytes, so the entries start on a byte boundary.
  data.PutBits("01 000101 00000100");  // VA, Unknown 5, four entries
  data.PutBytes({0x03, 0x4F, 0x73, 0x63, 0x31, 0x00});
  // The reader has to stop after sixteen characters. If it looked for a zero here, it would take
  // the next entry's index as part of the name.
  data.PutBytes({0x07}).PutBytes(Bytes(16, 'x'));  // sixteen characters, no terminator
  data.PutBytes({0x08, 0x00});                     // empty
  data.PutBytes({0x03, 'B', 0x00});                // the index again
  auto patch = fixtures::LoadPatch({fixtures::Chunk(0x5A, data)}, nullptr);
  ASSERT_TRUE(patch->ModuleNamesVA());
  EXPECT_EQ(fixtures::DumpOf(*patch->ModuleNamesVA()), (TStrings{
                                                         "ModuleNames",
                                                         "[",
                                                         "  Location  = VA",
                                                         "  Unknown   = #000101",
                                                         "  NameCount = 4",
                                                         "  Names[",
                                                         "    ModuleIndex = 3",
                                                         "    Name        = 'Osc1'",
                                                         "    ModuleIndex = 7",
                                                         "    Name        = 'xxxxxxxxxxxxxxxx'",
                                                         "    ModuleIndex = 8",
                                                         "    Name        = ''",
                                                         "    ModuleIndex = 3",
                                                         "    Name        = 'B'",
                                                         "  ] // Names",
                                                         "] // ModuleNames",
                                                     }));
  // Index 3 is stored twice, as Osc1 and later as B. The dump keeps both, while the lookup gives
  // the first.
  EXPECT_EQ(patch->ModuleNamesVA()->FindName(3), "Osc1");
  EXPECT_EQ(patch->ModuleNamesVA()->FindName(4), "invalid_name");
  // A stored empty name is returned as empty, which keeps it distinct from the 'invalid_name' of
  // an index that has no entry.
  EXPECT_EQ(patch->FindModuleName(1, 8), "");
  EXPECT_EQ(patch->FindModuleName(1, 4), "invalid_name");
  // Neither FX (0) nor location 2 has a names chunk in this patch, which gives a different text
  // from a missing index.
  EXPECT_EQ(patch->FindModuleName(0, 3), "module_name_not_found");
  EXPECT_EQ(patch->FindModuleName(2, 3), "module_name_not_found");
}

// A cut chunk keeps its complete entries and lets the patch go on.
TEST(ModuleNames, CutChunkKeepsTheCompleteEntries) {
  Bytes chunk = fixtures::ModuleNamesChunk(0, 0, {{1, "One"}, {2, "Second name"}});
  TBitHose hose = fixtures::HoseOf(chunk, 12);  // the chunk header, 2 bytes, the first entry, 4 bytes of the second
  TModuleNames names(nullptr);
  names.TypeId = 0x5A;
  // The length is that of the whole chunk, as its header states it. Only the hose is shortened.
  names.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  // Unlike a cut module list or parameter chunk, a cut names chunk still reports success.
  EXPECT_TRUE(names.ReadFromHose(hose));
  // The count reports the entries kept, not the two that the chunk announces, so going through the
  // entries by it stays within what was read.
  EXPECT_EQ(names.GetNameCount(), 1);
  EXPECT_EQ(names.FindName(1), "One");
  EXPECT_EQ(names.FindName(2), "invalid_name");
}

}  // namespace
}  // namespace ps
