// The shipped display rules against the cases they must give, and over every value of every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "knowledge/DisplayRules.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

using fixtures::ShippedInfoFile;

// Both tests share this one copy: the tables are parsed on the first call, and the const reference
// keeps one test from changing what the other reads.
const TDisplayRules& Shipped() {
  static const TDisplayRules rules(ShippedInfoFile("display_table.txt"), ShippedInfoFile("display_tables.txt"));
  return rules;
}

// Empty fields between tabs are kept, but one after a final tab is lost: "a\t" gives a single
// field. A sample with nothing in its last column therefore fails the check for seven fields.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream stream(line);
  for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
  return fields;
}

// Values by index from "p1=115 p4=1 m0=2"; indices not named hold 0.
struct TSampleContext {
  std::vector<uint8_t> Params, Modes;

  explicit TSampleContext(const std::string& text) {
    if (text == "-") return;
    std::stringstream stream(text);
    for (std::string item; stream >> item;) {
      size_t equals = item.find('=');
      std::vector<uint8_t>& values = item[0] == 'p' ? Params : Modes;
      size_t index = std::stoul(item.substr(1, equals - 1));
      // The list grows just far enough for the index named, with 0 in the gaps: "p4=1" alone makes
      // Params 0 0 0 0 1 and leaves Modes empty.
      if (values.size() <= index) values.resize(index + 1);
      values[index] = static_cast<uint8_t>(std::stoi(item.substr(equals + 1)));
    }
  }
  TValueContext Context() const { return {Params, Modes}; }
};

TEST(DisplayShippedTest, EverySampleGivesItsText) {
  std::ifstream samples("../shared/display-samples.tsv");
  if (!samples) GTEST_SKIP() << "no display samples beside the project";
  const TDisplayRules& rules = Shipped();
  std::map<std::string, int> types;
  for (int type = 0; type < rules.ModuleTypeEnd(); ++type)
    if (!rules.ModuleName(type).empty()) types[std::string(rules.ModuleName(type))] = type;
  std::map<std::string, int> sets;
  // Sets count from 1, and the prefix is how the first column of a sample tells a settings set
  // from a module.
  for (int set = 1; set <= TDisplayRules::kSettingsSetCount; ++set) sets["Settings." + std::string(rules.SettingsName(set))] = set;

  int count = 0;
  for (std::string line; std::getline(samples, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = SplitTabs(line);
    // Field 0 names the module or set, 1 the kind, 2 the index, 4 the value, 5 the context and 6
    // the expected text; field 3 is not read. The check has to stop the test here, because the
    // fields are indexed unchecked below.
    ASSERT_EQ(f.size(), 7u) << line;
    TSampleContext context(f[5]);
    int index = std::stoi(f[2]);
    int value = std::stoi(f[4]);
    std::string text;
    if (sets.count(f[0])) {
      text = rules.SettingsText(sets[f[0]], index, value, context.Context());
    } else {
      ASSERT_TRUE(types.count(f[0])) << line;
      TValueKind kind = f[1] == "param" ? TValueKind::Param : TValueKind::Mode;
      text = rules.Text(types[f[0]], kind, index, value, context.Context());
    }
    EXPECT_EQ(text, f[6]) << line;
    ++count;
  }
  EXPECT_EQ(count, 2000);
}

// Each row's own values at their low ends, the values a rule reads unless a test sets them.
std::vector<uint8_t> LowEnds(int count, const std::function<const TDisplayRow*(int)>& find) {
  std::vector<uint8_t> values(count);
  for (int i = 0; i < count; ++i)
    if (const TDisplayRow* row = find(i)) values[i] = static_cast<uint8_t>(row->Low);
  return values;
}

// The ends of the range, the values next to them and the middle.
std::vector<int> Probes(const TValueRef& ref) {
  // A range of 0 to 127 gives 0, 1, 63, 126 and 127. In a short range some of these repeat or fall
  // outside: 3 to 3 starts as 3, 4, 3, 2, 3 and ends as 3 alone. Sorting comes before unique,
  // which drops only neighbouring repeats.
  std::vector<int> values = {ref.Low, ref.Low + 1, (ref.Low + ref.High) / 2, ref.High - 1, ref.High};
  std::erase_if(values, [&](int v) { return v < ref.Low || v > ref.High; });
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Every value of the row's range under every combination of probes of what the rule reads: the
// text is never empty and has no blank at either end. Gives the number of texts checked.
int CheckRow(const TDisplayRules& rules, const TDisplayRow& row, std::vector<uint8_t> params,
             std::vector<uint8_t> modes, const std::string& where) {
  std::vector<std::vector<int>> probes;
  for (const TValueRef& ref : row.Dependencies) probes.push_back(Probes(ref));
  std::vector<size_t> at(probes.size(), 0);
  int checked = 0;
  for (;;) {
    // Sets up the current combination in this call's own copies of the lists, so the caller's low
    // ends survive for the next row. at() throws if a rule names an index beyond the list.
    for (size_t i = 0; i < probes.size(); ++i) {
      const TValueRef& ref = row.Dependencies[i];
      (ref.Source == TValueRef::TSource::Param ? params : modes).at(ref.Index) = static_cast<uint8_t>(probes[i][at[i]]);
    }
    for (int value = row.Low; value <= row.High; ++value, ++checked) {
      std::string text;
      rules.AppendRowText(text, &row, value, {params, modes});
      if (text.empty() || text.front() == ' ' || text.back() == ' ')
        ADD_FAILURE() << where << " value " << value << ": '" << text << "'";
    }
    // Moves to the next combination like an odometer whose first wheel turns fastest. Two probes,
    // then three, run as 00, 10, 01, 11, 02, 12; then both wheels wrap, i reaches 2 and the work
    // is done. A row that reads no other values has no wheels and ends after one pass.
    size_t i = 0;
    while (i < at.size() && ++at[i] == probes[i].size()) at[i++] = 0;
    if (i == at.size()) return checked;
  }
}

TEST(DisplayShippedTest, EveryValueOfEveryRowHasAText) {
  const TDisplayRules& rules = Shipped();
  int rows = 0, texts = 0;
  for (int type = 0; type < rules.ModuleTypeEnd(); ++type) {
    // The inner lambda is used after this call has returned, so it copies kind; a reference to it
    // would dangle.
    auto finder = [&](TValueKind kind) {
      return [&rules, type, kind](int i) { return rules.Find(type, kind, i); };
    };
    std::vector<uint8_t> params = LowEnds(rules.RowCount(type, TValueKind::Param), finder(TValueKind::Param));
    std::vector<uint8_t> modes = LowEnds(rules.RowCount(type, TValueKind::Mode), finder(TValueKind::Mode));
    for (TValueKind kind : {TValueKind::Param, TValueKind::Mode})
      for (int i = 0; i < rules.RowCount(type, kind); ++i)
        if (const TDisplayRow* row = rules.Find(type, kind, i)) {
          texts += CheckRow(rules, *row, params, modes, std::string(rules.ModuleName(type)) + " " + row->Name);
          ++rows;
        }
  }
  for (int set = 1; set <= TDisplayRules::kSettingsSetCount; ++set) {
    // Settings values take the place of the params, and the mode list passed below is empty, so a
    // settings rule that read a mode would throw in CheckRow.
    std::vector<uint8_t> values =
        LowEnds(rules.SettingsRowCount(set), [&rules, set](int i) { return rules.FindSettings(set, i); });
    for (int i = 0; i < rules.SettingsRowCount(set); ++i)
      if (const TDisplayRow* row = rules.FindSettings(set, i)) {
        texts += CheckRow(rules, *row, values, {}, std::string(rules.SettingsName(set)) + " " + row->Name);
        ++rows;
      }
  }
  EXPECT_EQ(rows, 971);  // every row of kind param or mode
  EXPECT_GT(texts, 50000) << texts;
}

}  // namespace
}  // namespace ps
