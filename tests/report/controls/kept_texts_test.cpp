// The texts kept by keys of bytes: found again as kept, forgotten all at once when the buffer is
// full, and still right for the entry kept then.
#include <gtest/gtest.h>

#include <string>

#include "report/controls/KeptTexts.h"

namespace ps {
namespace {

TEST(KeptTexts, KeptTextsAreFoundByTheirKeys) {
  TKeptTexts kept;
  EXPECT_EQ(kept.Find("a"), nullptr);
  EXPECT_EQ(kept.Keep("a", "first"), "first");
  EXPECT_EQ(kept.Keep(std::string("a\0b", 3), ""), "");
  EXPECT_EQ(kept.Keep("b", "second"), "second");
  ASSERT_NE(kept.Find("a"), nullptr);
  EXPECT_EQ(*kept.Find("a"), "first");
  ASSERT_NE(kept.Find(std::string("a\0b", 3)), nullptr);
  EXPECT_EQ(*kept.Find(std::string("a\0b", 3)), "");
  EXPECT_EQ(*kept.Find("b"), "second");
  EXPECT_EQ(kept.Find("ab"), nullptr);
}

TEST(KeptTexts, AFullBufferForgetsEveryTextAndKeepsTheNewOne) {
  TKeptTexts kept;
  const std::string big(TKeptTexts::kMaxBytes / 2, 'x');
  kept.Keep("1", big);
  kept.Keep("2", big.substr(2));
  EXPECT_EQ(*kept.Find("1"), big);
  const std::string other(TKeptTexts::kMaxBytes / 2 - 2, 'y');
  std::string_view third = kept.Keep("3", other);
  EXPECT_EQ(third, other);
  EXPECT_EQ(kept.Find("1"), nullptr);
  EXPECT_EQ(kept.Find("2"), nullptr);
  EXPECT_EQ(*kept.Find("3"), third);
  // Too long to keep at all: given back as it is, and not found.
  const std::string huge(TKeptTexts::kMaxBytes, 'z');
  EXPECT_EQ(kept.Keep("4", huge), huge);
  EXPECT_EQ(kept.Find("4"), nullptr);
  EXPECT_EQ(*kept.Find("3"), third);
}

}  // namespace
}  // namespace ps
