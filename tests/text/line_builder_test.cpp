/*
 * Checks that a line built piece by piece equals what the formatting functions give for the same
 * values. A builder gets a list and an indentation level, gathers pieces through chained calls and
 * puts the line into the list on Add. The tests read their results from that list.
 */
#include "text/LineBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ps {
namespace {

// The list starts empty, so Add must run before lines[0] is read. The text is returned as its own
// string because the list ends with this function.
std::string Built(int level, void (*build)(TLineBuilder&)) {
  TStrings lines;
  TLineBuilder line(lines, level);
  build(line);
  line.Add();
  return std::string(lines[0]);
}

// Each piece gives what the format gives for the same value.
TEST(LineBuilder, PiecesMatchTheirFormats) {
  // Widths are minimums: 1234 in width 3 keeps its four digits.
  struct {
    std::string Built, Formatted;
  } rows[] = {
      {Built(0, [](TLineBuilder& l) { l.Number(0); }), Format("%d", 0)},
      {Built(0, [](TLineBuilder& l) { l.Number(7, 3); }), Format("%3d", 7)},
      {Built(0, [](TLineBuilder& l) { l.Number(127, 3); }), Format("%3d", 127)},
      {Built(0, [](TLineBuilder& l) { l.Number(1234, 3); }), Format("%3d", 1234)},
      {Built(0, [](TLineBuilder& l) { l.Number(-5, 3); }), Format("%3d", -5)},
      {Built(0, [](TLineBuilder& l) { l.Number(-2147483648LL); }), Format("%d", -2147483648LL)},
      {Built(0, [](TLineBuilder& l) { l.Hex(0x0A, 2); }), Format("%.2x", 0x0A)},
      {Built(0, [](TLineBuilder& l) { l.Hex(0xABC, 2); }), Format("%.2x", 0xABC)},
      {Built(0, [](TLineBuilder& l) { l.Hex(0, 1); }), Format("%.1x", 0)},
      {Built(0, [](TLineBuilder& l) { l.Padded("Name", 12); }), PadRight("Name", 12)},
      {Built(0, [](TLineBuilder& l) { l.Padded("LongerThanTwelve", 12); }), PadRight("LongerThanTwelve", 12)},
      {Built(3, [](TLineBuilder& l) { l.Text("x = ").Number(1); }), IndentFormat(3, "x = %d", 1)},
      {Built(200, [](TLineBuilder& l) { l.Text("deep"); }), IndentFormat(200, "deep")},
  };
  for (const auto& row : rows) EXPECT_EQ(row.Built, row.Formatted);
}

// Pieces of every length up to past the inline copies, and lines longer than the room a builder
// takes at first, come out whole.
TEST(LineBuilder, PiecesOfEveryLengthAndLongLinesAreCopiedWhole) {
  // The characters run from '!' to 'z', so the '|' that closes a piece can't occur inside one.
  std::string alphabet;
  for (int i = 0; i < 300; ++i) alphabet.push_back(static_cast<char>('!' + i % 90));
  TStrings lines;
  std::string expected;
  // The start moves through 0 to 6 with the length, so copies begin at differing offsets: length 9
  // takes characters 2 to 10.
  for (size_t length = 0; length <= 70; ++length) {
    TLineBuilder line(lines, 1);
    line.Text(std::string_view(alphabet).substr(length % 7, length)).Text("|");
    line.Add();
    expected += "  " + alphabet.substr(length % 7, length) + "|\n";
  }
  for (int pieces = 1; pieces <= 12; ++pieces) {
    TLineBuilder line(lines, 0);
    for (int i = 0; i < pieces; ++i) line.Text(alphabet);
    line.Add();
    for (int i = 0; i < pieces; ++i) expected += alphabet;
    expected += '\n';
  }
  EXPECT_EQ(lines.Text(), expected);
}

TEST(LineBuilder, LineThatRaisesBeforeItIsAddedLeavesNothing) {
  TStrings lines = {"before"};
  auto failing = []() -> std::string_view { throw std::runtime_error("piece failed"); };
  // failing() throws before its Text call can run, so Add is never reached.
  EXPECT_THROW(TLineBuilder(lines, 2).Text("half a line").Text(failing()).Add(), std::runtime_error);
  TLineBuilder(lines, 0).Text("after").Add();
  EXPECT_EQ(lines, (TStrings{"before", "after"}));
}

}  // namespace
}  // namespace ps
