// Display rules read from small row and table files written by the tests: the formats, the
// kinds, the dependencies on other values, the settings rows, and the faults of damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "knowledge/DisplayRules.h"
#include "knowledge/KnowledgeErrors.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

using fixtures::TTempDir;
using fixtures::WriteText;

// "nums": entry i is i + 0.5; "words": entry i is "w<i>".
std::string TablesText() {
  // A table line is name, kind, entry count and then the entries, separated by tabs.
  std::string nums = "nums\tnumber\t128", words = "words\ttext\t128";
  for (int i = 0; i < 128; ++i) {
    nums += '\t' + std::to_string(i) + ".5";
    words += "\tw";
    words += std::to_string(i);
  }
  return "# two tables\n" + nums + "\n" + words + "\n";
}

// The fields of a row that the tests vary; RowLine fills in the others with fixed texts.
struct TRow {
  std::string Kind;
  int Index;
  std::string Range;
  std::string Rule;
};

// A row of module 7 "Osc" in the file layout.
std::string RowLine(const TRow& row) {
  // The nine columns are id, module, kind, index, name, type, range, rule and confidence. With the
  // kind "param" and a one-digit index, the index stands at column 13 and the range at 22, and
  // after the range "0..127" the rule starts at column 29; the expected fault positions are built
  // on these widths.
  return "7\tOsc\t" + row.Kind + "\t" + std::to_string(row.Index) + "\tName\t-\t" + row.Range + "\t" + row.Rule +
         "\thigh\n";
}

// The files in a fresh folder, read back.
class TRuleFiles {
public:
  TRuleFiles(const std::string& rowText, const std::string& tableText = TablesText()) {
    WriteText(RowFile(), "# id\tmodule\tkind\tindex\tname\ttype\trange\trule\tconfidence\n" + rowText);
    WriteText(TableFile(), tableText);
  }
  // Delegates with the default tables, for tests that vary just the rows.
  explicit TRuleFiles(const std::vector<TRow>& rows) : TRuleFiles(RowsText(rows)) {}

  // Parsing happens in the constructor of TDisplayRules, so a damaged file throws from here.
  TDisplayRules Read() const { return TDisplayRules(RowFile(), TableFile()); }
  std::string RowFile() const { return FFolder.File("rows.txt"); }
  std::string TableFile() const { return FFolder.File("tables.txt"); }

private:
  // Static because it runs as an argument of the delegating constructor, before FFolder exists.
  static std::string RowsText(const std::vector<TRow>& rows) {
    std::string text;
    for (const TRow& row : rows) text += RowLine(row);
    return text;
  }
  // Both file names are made from this folder, so it has to be constructed before the constructor
  // body writes the files.
  TTempDir FFolder;
};

struct TValueCase {
  std::string Rule;
  int Value;
  std::string Text;
};

// Each rule a parameter of its own (range 0..127), evaluated at the value.
void ExpectTexts(const std::vector<TValueCase>& cases) {
  // The position of a case serves as its parameter index, which keeps the rows distinct: two rows
  // for the same index are a fault. One pair of files then covers the whole list.
  std::vector<TRow> rows;
  for (size_t i = 0; i < cases.size(); ++i) rows.push_back({"param", static_cast<int>(i), "0..127", cases[i].Rule});
  // The TRuleFiles object is a temporary that ends with this statement, so Text works from what
  // was read here. The empty context passed below means that the rules given to this helper cannot
  // depend on other parameters or modes.
  TDisplayRules rules = TRuleFiles(rows).Read();
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(rules.Text(7, TValueKind::Param, static_cast<int>(i), cases[i].Value, {}), cases[i].Text)
        << cases[i].Rule << " of " << cases[i].Value;
}

// lin A 0 1 gives x = A at the value 1.
TEST(DisplayRulesTest, FormatsRoundHalfAwayAndCarry) {
  // t cuts toward zero, pN writes N decimals and qN drops trailing zeros; fD keeps D significant
  // digits and gD the same without trailing zeros. Whole digits are not cut, so f4 shows 21096.
  // Rounding can add a digit: 9.99996 in f4 becomes 10.00, not 10.000. A leading + signs zero as
  // well, and a negative that rounds to zero loses its minus. In a unit the first # is the number
  // and _ a space; without # the unit follows the number. From @1000 on, the value is divided by
  // 1000 and takes the second format.
  ExpectTexts({
      {"lin 2.9 0 1 t", 1, "2"},
      {"lin -2.9 0 1 t", 1, "-2"},
      {"lin -0.7 0 1 t", 1, "0"},
      {"lin -0.7 0 1 +t", 1, "+0"},
      {"lin 32 0 1 p1", 1, "32.0"},
      {"lin 6.25 0 1 p1", 1, "6.3"},
      {"lin -0.25 0 1 p1", 1, "-0.3"},
      {"lin -0.04 0 1 p1", 1, "0.0"},
      {"lin 32 0 1 q1", 1, "32"},
      {"lin 31.5 0 1 q2", 1, "31.5"},
      {"lin -0.001 0 1 q2", 1, "0"},
      {"lin 440 0 1 f4", 1, "440.0"},
      {"lin 13.75 0 1 f4", 1, "13.75"},
      {"lin 0.5 0 1 f4", 1, "0.500"},
      {"lin 21096 0 1 f4", 1, "21096"},
      {"lin 9.99996 0 1 f4", 1, "10.00"},
      {"lin 99.996 0 1 f4", 1, "100.0"},
      {"lin 0.99996 0 1 f4", 1, "1.000"},
      {"lin -9.99996 0 1 f4", 1, "-10.00"},
      {"lin 999.7 0 1 g3", 1, "1000"},
      {"lin 349.5 0 1 g3", 1, "350"},
      {"lin 1 0 1 g3", 1, "1"},
      {"lin 0.001 0 1 g4", 1, "0.001"},
      {"lin 9.9996 0 1 g4", 1, "10"},
      {"lin 0 0 1 +p0", 1, "+0"},
      {"lin -4 0 1 +p0", 1, "-4"},
      {"lin 3 0 1 +f3", 1, "+3.00"},
      {"lin 1.333 0 1 f3 x#", 1, "x1.33"},
      {"lin 12 0 1 p1 +-#", 1, "+-12.0"},
      {"lin 104 0 1 p0 #_BPM", 1, "104 BPM"},
      {"lin 440 0 1 f4 Hz", 1, "440.0Hz"},
      {"lin 2 0 1 p0 #:1#", 1, "2:1#"},
      {"lin -5 0 1 +p0 a_b", 1, "-5a b"},
      {"lin 999.9 0 1 f4 #Hz @1000 f4 #kHz", 1, "999.9Hz"},
      {"lin 1000 0 1 f4 #Hz @1000 f4 #kHz", 1, "1.000kHz"},
      {"lin 992.1 0 1 g3 #m @1000 g4 #s", 1, "992m"},
      {"lin 1007.9 0 1 g3 #m @1000 g4 #s", 1, "1.008s"},
      {"lin 1500 0 1 p0 @1000 +p1", 1, "+1.5"},
  });
}

TEST(DisplayRulesTest, KindsAndExceptions) {
  // Texts in braces are matched before the rule, so 127 gives "+-64.0" though the * case would
  // fit. pct is value / 128 in percent, 8 giving 6.25 and so 6.3, except that 127 shows 100.0.
  // table divides its entry: 0.5 / 2 = 0.25. note adds its number first, so -13 at 0 is a semitone
  // below C-2, which is B-3. exp doubles every 12 steps from 440 at 60: value 0 is five octaves
  // down, 13.75. A rule that yields nothing leaves the plain number.
  ExpectTexts({
      {"number", 17, "17"},
      {"offset -30 #dB", 0, "-30dB"},
      {"offset 1 #_semi", 1, "2 semi"},
      {"text -- a b", 5, "-- a b"},
      {"list Bypass|Active", 1, "Active"},
      {"list 1 Oct|2 Oct", 0, "1 Oct"},
      {"list A|B", 2, "2"},  // no item: the plain number
      {"ltable words", 100, "w100"},
      {"table nums 1 q1 #m", 3, "3.5m"},
      {"table nums 2 p2", 0, "0.25"},
      {"pct", 0, "0"},
      {"pct", 1, "0.8"},
      {"pct", 8, "6.3"},
      {"pct", 64, "50"},
      {"pct", 126, "98.4"},
      {"pct", 127, "100.0"},
      {"note 0", 60, "C4"},
      {"note 0", 0, "C-1"},
      {"note 9", 0, "A-1"},
      {"note -13", 0, "B-3"},
      {"recip 699 1 1 g3 #s", 1, "350s"},
      {"recip 1 1 -3 p0", 3, "3"},  // divides by zero: the plain number
      {"exp 440 60 12 f4 #Hz @1000 f3 #kHz", 127, "21.1kHz"},
      {"exp 440 60 12 f4 #Hz @1000 f3 #kHz", 0, "13.75Hz"},
      {"{0=Off,17=Slot A} offset 1", 17, "Slot A"},
      {"{0=Off,17=Slot A} offset 1", 0, "Off"},
      {"{0=Off,17=Slot A} offset 1", 5, "6"},
      {"{64=0} lin 1 -64 1 +p0", 64, "0"},
      {"{127=+-64.0} by v ; 0-9|20 = lin 1 0 2 p1 +-#-Oct ; * = number", 127, "+-64.0"},
      {"{127=+-64.0} by v ; 0-9|20 = lin 1 0 2 p1 +-#-Oct ; * = number", 20, "+-10.0-Oct"},
      {"{127=+-64.0} by v ; 0-9|20 = lin 1 0 2 p1 +-#-Oct ; * = number", 15, "15"},
      {"by v ; 0-9 = {3=Three} number", 3, "Three"},
      {"by v ; 0-9 = number", 10, "10"},  // no case fits: the plain number
  });
}

// p0 is shown by its tune mode p2 and the wave mode m0, reading the fine tune p1; p4 by opratio.
const std::vector<TRow> kOscRows = {
    {"param", 0, "0..127",
     "by p2,m0 ; 0,* = withcents p1 lin 1 -64 1 +p0 ; 1,0 = exp 440 69 12 f4 #Hz @1000 f4 #kHz ; "
     "1,1 = expfine p1 1 64 12 128 f5 x#"},
    {"param", 1, "0..127", "lin 100 -6400 128 +t"},
    {"param", 2, "0..1", "list Semi|Freq"},
    {"param", 4, "0..31", "opratio p5 f3 x#"},
    {"param", 5, "0..100", "number"},
    {"mode", 0, "0..1", "list Sine|Saw"},
};

TEST(DisplayRulesTest, DependenciesAndPlainNumbers) {
  TDisplayRules rules = TRuleFiles(kOscRows).Read();
  // Params and Modes hold the context of a case by index, so {0, 64, 1} means p0 = 0, p1 = 64, p2
  // = 1. The value shown is passed apart and need not equal the entry for its own index. In the
  // first case 60 - 64 gives -4 and the fine tune (100 * 0 - 6400) / 128 gives -50. For "x39.152"
  // the exponent is (63 + 63 / 128) / 12. For "x4.50" the factor is 3 * (1 + 50 / 100), while a
  // coarse value of 0 counts as one half.
  struct TCase {
    TValueKind Kind;
    int Index;
    int Value;
    std::vector<uint8_t> Params, Modes;
    std::string Text;
  } cases[] = {
      {TValueKind::Param, 0, 60, {0, 0, 0}, {0}, "-4  -50"},          // by a parameter
      {TValueKind::Param, 0, 69, {0, 64, 1}, {0}, "440.0Hz"},         // ... and a mode
      {TValueKind::Param, 0, 100, {0, 64, 1}, {0}, "2.637kHz"},
      {TValueKind::Param, 0, 64, {0, 64, 1}, {1}, "x1.0000"},
      {TValueKind::Param, 0, 127, {0, 127, 1}, {1}, "x39.152"},
      {TValueKind::Param, 0, 69, {0, 64, 2}, {0}, "69"},              // selector outside its range
      {TValueKind::Param, 0, 69, {0, 64, 1}, {2}, "69"},              // mode outside its range
      {TValueKind::Param, 0, 69, {0, 64, 1}, {}, "69"},               // no modes in the context
      {TValueKind::Param, 0, 69, {0, 64}, {0}, "69"},                 // selector missing
      {TValueKind::Param, 0, 69, {0, 200, 1}, {1}, "69"},             // fine tune outside its range
      {TValueKind::Param, 4, 0, {0, 0, 0, 0, 0, 0}, {}, "x0.50"},
      {TValueKind::Param, 4, 3, {0, 0, 0, 0, 0, 50}, {}, "x4.50"},
      {TValueKind::Param, 2, 2, {}, {}, "2"},                          // value outside the row's range
      {TValueKind::Param, 0, 130, {0, 64, 1}, {0}, "130"},
      {TValueKind::Param, 0, -1, {0, 64, 1}, {0}, "-1"},
      {TValueKind::Param, 3, 5, {}, {}, "5"},                          // no row
      {TValueKind::Mode, 0, 1, {}, {}, "Saw"},
      {TValueKind::Mode, 1, 1, {}, {}, "1"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(rules.Text(7, c.Kind, c.Index, c.Value, {c.Params, c.Modes}), c.Text) << c.Index << " of " << c.Value;
  // An unknown module is no error either: the value comes back as a plain number.
  EXPECT_EQ(rules.Text(8, TValueKind::Param, 0, 9, {}), "9");  // no such module

  const TDisplayRow* coarse = rules.Find(7, TValueKind::Param, 0);
  ASSERT_NE(coarse, nullptr);
  // An ASSERT, since the next lines index the list. It keeps the order of first use: the selectors
  // p2 and m0, then p1, which two of the cases read.
  ASSERT_EQ(coarse->Dependencies.size(), 3u);  // p2, m0 and p1, each once
  EXPECT_EQ(coarse->Dependencies[1].Source, TValueRef::TSource::Mode);
  EXPECT_EQ(coarse->Dependencies[2].Index, 1);
  EXPECT_EQ(rules.ModuleName(7), "Osc");
  // RowCount is the highest index plus one, not the number of rows: the five param rows end at
  // index 5. A loop up to it must expect null for a gap such as index 3.
  EXPECT_EQ(rules.RowCount(7, TValueKind::Param), 6);
  EXPECT_EQ(rules.Find(7, TValueKind::Param, 3), nullptr);
}

TEST(DisplayRulesTest, SettingsRowsAreApartFromTheModules) {
  // The prefix "Settings." in the module column puts a row among the settings, where ids are
  // counted apart from the module ids. The remark between the rows is skipped.
  TDisplayRules rules = TRuleFiles(RowLine({"param", 0, "0..1", "list Off|On"}) +
                                   "# the patch settings\n"
                                   "4\tSettings.Bend\tparam\t0\tBend on\t-\t0..1\tlist Off|On\thigh\n"
                                   "4\tSettings.Bend\tparam\t1\tBend range\t-\t0..23\tby p0 ; 1 = offset 1 #_semi\tmedium\n")
                            .Read();
  // With p0 = 1 the case fits and 11 + 1 gives "12 semi". With p0 = 0 no case fits, 30 lies beyond
  // the row's range, and settings module 5 has no rows; these three give the plain number.
  const std::vector<uint8_t> on = {1, 0}, off = {0, 0};
  EXPECT_EQ(rules.SettingsText(4, 1, 11, {on, {}}), "12 semi");
  EXPECT_EQ(rules.SettingsText(4, 1, 11, {off, {}}), "11");
  EXPECT_EQ(rules.SettingsText(4, 1, 30, {on, {}}), "30");
  EXPECT_EQ(rules.SettingsText(5, 0, 1, {}), "1");
  // The name comes back without the prefix that marked the row.
  EXPECT_EQ(rules.SettingsName(4), "Bend");
  EXPECT_EQ(rules.SettingsRowCount(4), 2);
  ASSERT_NE(rules.FindSettings(4, 1), nullptr);
  EXPECT_EQ(rules.FindSettings(4, 1)->Name, "Bend range");
  EXPECT_EQ(rules.FindSettings(4, 1)->Confidence, TConfidence::Medium);
  // Id 4 exists among the settings only, so a search among the modules finds nothing, and module 7
  // below still answers from its own row.
  EXPECT_EQ(rules.Find(4, TValueKind::Param, 0), nullptr);
  EXPECT_EQ(rules.Text(7, TValueKind::Param, 0, 1, {}), "On");
}

TEST(DisplayRulesTest, AppendingKeepsWhatIsThere) {
  TDisplayRules rules = TRuleFiles(kOscRows).Read();
  std::string out = "Coarse=";
  // The room is reserved before the address is taken, because reserving may move the buffer. The
  // short appends below fit into it, so an unchanged address shows that the text was extended in
  // place and not replaced by a new string.
  out.reserve(64);
  const char* buffer = out.data();
  const std::vector<uint8_t> params = {0, 64, 1};
  rules.AppendText(out, 7, TValueKind::Param, 0, 69, {params, {}});  // falls back after reading p2
  rules.AppendText(out, 7, TValueKind::Mode, 0, 1, {});
  // The first append gives up because the mode it needs is missing, and must leave nothing but the
  // plain 69 behind.
  EXPECT_EQ(out, "Coarse=69Saw");
  EXPECT_EQ(out.data(), buffer);
}

// "{R}" and "{T}" stand for the row and the table file.
TEST(DisplayRulesTest, DamagedFilesNameTheLine) {
  const std::string good = RowLine({"param", 1, "0..127", "number"});
  std::string shortTable = TablesText(), badEntryTable = TablesText();
  shortTable.erase(shortTable.rfind("\tw127"), 5);
  // Replaces the sixth entry of "nums". The 15 characters of name, kind and count and five entries
  // of 4 characters come before it, so its tab is at column 36 and the x at 37.
  badEntryTable.replace(badEntryTable.find("\t5.5\t"), 4, "\tx");
  struct TCase {
    std::string Rows;
    std::string Tables;
    // Positions are line and column, both counted from 1, with a tab as one column. For "lin 1 0"
    // the rule starts at 29 and is 7 characters long, so the missing number is reported at 36,
    // just behind it.
    std::string Message;
  } cases[] = {
      {RowLine({"param", 0, "0..127", "lin 1 0"}), TablesText(), "[2,36] : Number expected {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "lni 1 0 1 p0"}), TablesText(), "[2,29] : Unknown rule kind 'lni' {file '{R}'}"},
      {good + RowLine({"param", 0, "0..127", "table nope 1 p0"}), TablesText(),
       "[3,35] : Unknown table 'nope' {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "ltable nums"}), TablesText(),
       "[2,36] : Table 'nums' holds numbers, not texts {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "lin 1 0 1 h3"}), TablesText(),
       "[2,39] : Format (t, pN, qN, fD, gD) expected, not 'h3' {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "lin 1 0 1  p0"}), TablesText(), "[2,39] : Format expected {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "by p1"}), TablesText(),
       "[2,32] : ' ; ' and a case expected after the selectors {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "by p1,v ; 0 = number"}), TablesText(),
       "[2,39] : 2 patterns expected, one per selector {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "by v ; 3-1 = number"}), TablesText(),
       "[2,36] : Value or span 'a-b' expected, not '3-1' {file '{R}'}"},
      {RowLine({"param", 0, "0..127", "{0=Off number"}), TablesText(), "[2,29] : '}' expected {file '{R}'}"},
      {good + RowLine({"param", 0, "0..127", "expfine p5 1 64 12 128 f5"}), TablesText(),
       "[3,29] : The rule reads param 5 of 'Osc', which has no row {file '{R}'}"},
      {RowLine({"param", 0, "5..2", "number"}), TablesText(), "[2,22] : Range 'lo..hi' expected, not '5..2' {file '{R}'}"},
      {good + good, TablesText(), "[3,13] : Second row for param 1 of 'Osc' {file '{R}'}"},
      {"7\tOsc\tparam\t0\n", TablesText(), "[2,1] : 9 fields expected, 4 found {file '{R}'}"},
      {good + "7\tOther\tparam\t0\tName\t-\t0..1\tnumber\thigh\n", TablesText(),
       "[3,3] : Id 7 names 'Osc' already, not 'Other' {file '{R}'}"},
      {good, shortTable, "[3,1] : 128 entries expected, 127 found {file '{T}'}"},
      {good, "# one\nsmall\tnumber\t3\t1\t2\t3\n", "[2,14] : A table holds 128 entries, not 3 {file '{T}'}"},
      {good, badEntryTable, "[2,37] : Number expected, not 'x' {file '{T}'}"},
  };
  for (const TCase& c : cases) {
    // Fresh files for each case, whose paths become part of the expected message.
    TRuleFiles files(c.Rows, c.Tables);
    std::string expected = "Error at or near " + c.Message;
    // The file names are known only now, so they are filled in here. A message holds one of the
    // two marks; the other is not found and changes nothing. The 3 is the length of a mark.
    for (auto [mark, name] : {std::pair{"{R}", files.RowFile()}, std::pair{"{T}", files.TableFile()}})
      if (size_t at = expected.find(mark); at != std::string::npos) expected.replace(at, 3, name);
    try {
      files.Read();
      // Reached when reading did not throw; without it, a fault that goes unnoticed would let the
      // case pass.
      ADD_FAILURE() << "no fault found in " << c.Rows;
    } catch (const EKnParser& error) {
      // Compares the whole text, so a change to the wording, the position or the file name in a
      // message has to be made in the table above as well.
      EXPECT_EQ(error.what(), expected);
    }
  }
}

}  // namespace
}  // namespace ps
