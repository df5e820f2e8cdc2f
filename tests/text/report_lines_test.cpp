/*
 * Compares the text helpers and name tables with fixed results, with no state shared between
 * tests. The edges matter most: values wider than their field, levels and widths out of range, and
 * numbers without a name.
 */
#include "text/ReportLines.h"

#include <gtest/gtest.h>

#include "common/Errors.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// Two spaces a level, stopping at 256 characters: level 127 gives 254, level 200 no more than 256.
TEST(ReportLines, Indentation) {
  EXPECT_EQ(IndentString(0), "");
  EXPECT_EQ(IndentString(-3), "");
  EXPECT_EQ(IndentString(3), "      ");
  EXPECT_EQ(IndentString(127).size(), 254u);
  EXPECT_EQ(IndentString(200).size(), 256u);
  EXPECT_EQ(IndentText(1, "x"), "  x");
  EXPECT_EQ(IndentFormat(1, "TypeId     = $%.2x", 0x4A), "  TypeId     = $4A");
}

// IntToBin's width is a minimum, so 300 in 4 keeps nine digits. MaskedBits keeps just the low
// bits: 8 is 1000, whose low three are 000.
TEST(ReportLines, BinaryAndHexRenderings) {
  EXPECT_EQ(IntToBin(0, 0), "0");
  EXPECT_EQ(IntToBin(5, 8), "00000101");
  EXPECT_EQ(IntToBin(300, 4), "100101100");
  EXPECT_EQ(IntToBin(0xFFFFFFFFu, 0), std::string(32, '1'));
  EXPECT_EQ(MaskedBits(255, 3), "111");
  EXPECT_EQ(MaskedBits(8, 3), "000");
  EXPECT_EQ(MaskedBits(200, 12), "000011001000");
  EXPECT_EQ(MaskedBits(1, 16), "0000000000000001");
  EXPECT_THROW(MaskedBits(1, 0), ERangeError);
  EXPECT_THROW(MaskedBits(1, 17), ERangeError);
  const uint8_t bytes[] = {0x0A, 0xFF};
  EXPECT_EQ(BytesToHex(bytes), " 0A FF");
  EXPECT_EQ(BytesToHex({}), "");
}

TEST(ReportLines, PadRight) {
  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  EXPECT_EQ(PadRight("abc", 2), "abc");
  EXPECT_EQ(PadRight("", 0), "");
}

// A number without a name gives a placeholder in some tables and raises ERangeError in others.
TEST(NameTables, NamesAndTheirBounds) {
  EXPECT_EQ(BoolName(1), "True");
  EXPECT_EQ(PatchTypeName(1), "performance");
  EXPECT_EQ(MonoPolyName(3), "<undefined_mono_poly_3>");
  EXPECT_EQ(CategoryName(8), "Lead");
  EXPECT_EQ(CategoryName(15), "User 2");
  EXPECT_EQ(AreaName(2), "<undefined_area_2>");
  EXPECT_EQ(CableTypeName(1), "out-in");
  EXPECT_EQ(CableColorName(7), "<undefined_cable_color_7>");
  EXPECT_EQ(VariationName(8), "init");
  EXPECT_EQ(VariationName(9), "<invalid_variation_09>");
  EXPECT_EQ(ParamTypeName(0), "<undefined_param_type_name>");
  EXPECT_THROW(CategoryName(16), ERangeError);
  EXPECT_THROW(PatchTypeName(2), ERangeError);
  EXPECT_THROW(BoolName(-1), ERangeError);
}

}  // namespace
}  // namespace ps
