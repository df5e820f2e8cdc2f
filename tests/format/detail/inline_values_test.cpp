/*
 * Resizes a TInlineValues up and down in step with a std::vector and requires equal contents after
 * each step.
 */
#include "format/detail/InlineValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

// Growing past the inline room keeps every value; the capacity is a hard limit.
TEST(InlineValues, GrowsPastTheInlineRoomUpToTheCapacity) {
  TInlineValues<uint8_t, 4, 10> values;
  std::vector<uint8_t> expected;
  for (size_t count : {2u, 4u, 5u, 10u, 3u, 7u}) {
    size_t before = values.size();
    values.resize(count, static_cast<uint8_t>(count));
    expected.resize(count, static_cast<uint8_t>(count));
    // Only newly grown elements are written, so going 10, 3, 7 fills indexes 3 to 6 and the first
    // three must have survived the shrinking.
    for (size_t i = before; i < count; ++i) {
      values[i] = static_cast<uint8_t>(i * 3);
      expected[i] = static_cast<uint8_t>(i * 3);
    }
    ASSERT_EQ(std::vector<uint8_t>(values.begin(), values.end()), expected) << count;
  }
  EXPECT_THROW(values.resize(11), EAssertionFailed);
  // The refused resize leaves the size as it was.
  EXPECT_EQ(values.size(), 7u);
  uint8_t* written = values.resize_for_overwrite(10);
  for (size_t i = 0; i < 10; ++i) written[i] = static_cast<uint8_t>(100 + i);
  EXPECT_EQ(values[9], 109);
  EXPECT_TRUE((TInlineValues<uint8_t, 4, 10>{1, 2, 3, 4, 5} == TInlineValues<uint8_t, 4, 10>{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace ps
