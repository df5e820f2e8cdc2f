/*
 * Checks that TStrings behaves as a list of separate strings while Text gives all its lines
 * joined, each with a line end.
 */
#include "common/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps {
namespace {

TEST(Strings, LinesAreKeptInOneTextWithTheirLineEnds) {
  TStrings lines;
  // The third entry holds a line break of its own. It shows as two lines in Text but stays one
  // entry, so entries cannot be told apart by looking for line ends.
  std::vector<std::string> added = {"first", "", "with\nbreak", std::string(5000, 'x'), "last"};
  for (const std::string& line : added) lines.push_back(line);
  ASSERT_EQ(lines.size(), added.size());
  for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(lines[i], added[i]) << i;
  EXPECT_EQ(lines.Text(), "first\n\nwith\nbreak\n" + std::string(5000, 'x') + "\nlast\n");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), added);
  EXPECT_EQ(lines.back(), "last");
}

TEST(Strings, CopiesMovesAndAppendsKeepEveryLine) {
  TStrings lines = {"a", "bb"};
  TStrings copy = lines;
  copy.Append(TStrings{"ccc", ""});
  EXPECT_EQ(copy, (TStrings{"a", "bb", "ccc", ""}));
  EXPECT_EQ(lines, (TStrings{"a", "bb"}));
  TStrings moved = std::move(copy);
  EXPECT_EQ(moved.size(), 4u);
  EXPECT_TRUE(copy.empty());  // a moved-from list is empty and usable
  copy.push_back("again");
  EXPECT_EQ(copy, TStrings{"again"});
  // The end of the range is not included: entries 1 and 2 are taken.
  EXPECT_EQ(TStrings(moved.begin() + 1, moved.begin() + 3), (TStrings{"bb", "ccc"}));
}

TEST(Strings, ClearKeepsTheListUsable) {
  TStrings lines = {"kept", "next"};
  lines.clear();
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(lines.Text(), "");
  lines.push_back("after clear");
  EXPECT_EQ(lines.Text(), "after clear\n");
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

TEST(Strings, PartOfAListIsAppendedAndLinesAreOverwrittenInPlace) {
  TStrings block = {"value   0 // a", "value   0 // b", "value   0 // c"};
  TStrings lines = {"head"};
  lines.Append(block, 2);
  lines.Append(block, 10);  // more than it has: all of it
  // Line and column count from 0. Columns 6 to 8 of "value   0 // a" are replaced, which gives
  // "value  42 // a".
  lines.Overwrite(1, 6, " 42");
  // The line has 14 characters, so from column 12 only "xy" fits.
  lines.Overwrite(2, 12, "xyz");  // cut at the line's end
  lines.Overwrite(3, 99, "no");   // past the end: nothing
  EXPECT_EQ(lines, (TStrings{"head", "value  42 // a", "value   0 //xy", "value   0 // a", "value   0 // b",
                             "value   0 // c"}));
  // Append copied the lines, so overwriting them in the other list leaves the block as it was.
  EXPECT_EQ(block[0], "value   0 // a");
  // Source and target are one list here: the lines must still be readable while the text they lie
  // in grows.
  block.Append(block);
  EXPECT_EQ(block.size(), 6u);
  EXPECT_EQ(block[5], "value   0 // c");
}

}  // namespace
}  // namespace ps
