// The kept texts of one thread give what the rules give, whatever came before: a row's texts by
// value, and the texts of rules that read other values by those values too.
#include <gtest/gtest.h>

#include <random>

#include "knowledge/DisplayTexts.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

TEST(DisplayTexts, KeptTextsAreThoseOfTheRules) {
  TDisplayRules rules(fixtures::ShippedInfoFile("display_table.txt"), fixtures::ShippedInfoFile("display_tables.txt"));
  TDisplayTexts texts(&rules);
  std::mt19937 random(7);
  std::vector<uint8_t> params(16), modes(4);
  int compared = 0;
  // Every module row many times over, with the values it reads changing: most texts come back
  // from what was kept, and slots are taken over by other rows and values on the way.
  for (int round = 0; round < 20; ++round)
    for (int type = 0; type < rules.ModuleTypeEnd(); ++type)
      for (TValueKind kind : {TValueKind::Param, TValueKind::Mode})
        for (int index = 0; index < rules.RowCount(type, kind); ++index) {
          const TDisplayRow* row = rules.Find(type, kind, index);
          if (row == nullptr) continue;
          for (uint8_t& value : params) value = static_cast<uint8_t>(random() % 4 == 0 ? random() % 128 : 64);
          for (uint8_t& value : modes) value = static_cast<uint8_t>(random() % 3);
          TValueContext context{params, modes};
          int value = static_cast<int>(random() % 130);
          std::string expected;
          rules.AppendRowText(expected, row, value, context);
          ASSERT_EQ(texts.Text(row, value, context), expected) << rules.ModuleName(type) << " " << row->Name << " " << value;
          ++compared;
        }
  EXPECT_GT(compared, 10000);
  // No rules, or no row: the plain number.
  TDisplayTexts plain(nullptr);
  EXPECT_EQ(plain.Text(rules.Find(7, TValueKind::Param, 0), 69, {}), "69");
  EXPECT_EQ(texts.Text(nullptr, 5, {}), "5");
}

}  // namespace
}  // namespace ps
