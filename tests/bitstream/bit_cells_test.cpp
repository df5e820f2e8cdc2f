#include "bitstream/BitCells.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

std::vector<TBitCell> Values(const TBitCells& cells) { return {cells.begin(), cells.end()}; }

TEST(BitCells, GrowsFillsCopiesAndMovesLikeAVector) {
  TBitCells cells;
  cells.resize(3, 7);
  cells[1] = 1;
  cells.resize(5, 0);  // grows past its room: the first cells stay
  EXPECT_EQ(Values(cells), (std::vector<TBitCell>{7, 1, 7, 0, 0}));
  cells.resize(2);
  cells.resize(4, 9);  // cells refilled after a shrink take the fill value
  EXPECT_EQ(Values(cells), (std::vector<TBitCell>{7, 1, 9, 9}));

  TBitCells copy = cells;
  copy.back() = 5;
  EXPECT_EQ(Values(cells).back(), 9u);
  TBitCells moved = std::move(copy);
  EXPECT_TRUE(copy.empty());  // a moved-from list is empty and usable
  EXPECT_EQ(Values(moved), (std::vector<TBitCell>{7, 1, 9, 5}));
  copy = moved;
  EXPECT_TRUE(copy == moved);

  std::vector<TBitCell> many(1000, 3);
  cells.assign(many.data(), many.data() + many.size());
  EXPECT_EQ(Values(cells), many);
  cells.assign(many.data(), many.data());
  EXPECT_TRUE(cells.empty());
}

}  // namespace
}  // namespace ps
