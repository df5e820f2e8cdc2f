/*
 * Compares the text Format builds from a template and its arguments with the exact text expected,
 * then checks that templates their arguments don't fit raise EConvertError.
 */
#include "common/Format.h"

#include <gtest/gtest.h>

#include "common/Errors.h"

namespace ps {
namespace {

// For numbers the precision is a minimum of digits, filled with zeros and never cut: "%.4x" makes
// 001A of 0x1A but leaves 12345 whole. For strings it is a maximum, so "%.2s" cuts "abc" to "ab".
TEST(Format, RendersThePlaceholdersOfTheReports) {
  struct Row {
    std::string actual;
    std::string expected;
  };
  const Row rows[] = {
      {Format("$%.2x", 255), "$FF"},
      {Format("$%.2x", 10), "$0A"},
      {Format("$%.1x", 10), "$A"},
      {Format("%.4x", 0x1A), "001A"},
      {Format("%.4x", 0x12345), "12345"},
      {Format("%x", 0xabc), "ABC"},
      {Format("%2d|%3d", 3, 5), " 3|  5"},
      {Format("%3d", 1234), "1234"},
      {Format("%d", -42), "-42"},
      {Format("%.4d-%.2d", 7, 3), "0007-03"},
      {Format("%-5s|", "ab"), "ab   |"},
      {Format("%5s|", "ab"), "   ab|"},
      {Format("%.2s", "abc"), "ab"},
      {Format("100%%"), "100%"},
      {Format("[%s] %s", std::string("a"), "b"), "[a] b"},
      {Format("%u", 4294967295u), "4294967295"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected);
}

// In turn: no argument, text for a number, a number for text, an unknown letter, and a percent
// sign with nothing after it.
TEST(Format, PlaceholderWithoutFittingArgumentRaises) {
  EXPECT_THROW(Format("%d"), EConvertError);
  EXPECT_THROW(Format("%d", "text"), EConvertError);
  EXPECT_THROW(Format("%s", 5), EConvertError);
  EXPECT_THROW(Format("%q", 5), EConvertError);
  EXPECT_THROW(Format("ends in %"), EConvertError);
}

}  // namespace
}  // namespace ps
