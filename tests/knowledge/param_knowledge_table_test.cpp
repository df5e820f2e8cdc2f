/*
 * Writes small parameter tables to a temporary folder, reads them with TParamKnowledgeTable and
 * compares the entries or the error message. One test runs many texts through a one-line summary
 * to fix the sort order and the wording of faults. The other looks at the fields of a single
 * entry, at look-ups beyond the ends and at adding a null entry.
 */
#include "knowledge/ParamKnowledgeTable.h"

#include <gtest/gtest.h>

#include "common/Errors.h"
#include "text/ReportLines.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

using namespace fixtures;

// Changes the first occurrence only, and returns the text as it was when the part is not found, so
// the part must match the fixture's text exactly, line ends included.
std::string Replaced(std::string text, const std::string& part, const std::string& by) {
  size_t at = text.find(part);
  if (at != std::string::npos) text.replace(at, part.size(), by);
  return text;
}

// "RangeType/kind/comments" per entry in table order, or the message of the failure.
std::string ReadSummary(const std::string& fileName) {
  try {
    TParamKnowledgeTable table(fileName);
    std::string summary;
    for (int i = 0; i < table.GetCount(); ++i) {
      const TParamKnowledge& entry = *table.GetKnowledge(i);
      // ParamType is written as its number: the rows below show 2 for Param and 1 for Mode.
      summary += (i ? " " : "") + entry.RangeType + "/" + std::to_string(entry.ParamType) + "/" + entry.Comments;
    }
    return summary;
  } catch (const std::exception& error) {
    return error.what();
  }
}

// Names are compared in lower case: "_" (95) comes before "c" (99) but after "C" (67), so Freq_1
// ahead of FreqCoarse depends on it. The rows with equal names fix the exact order the sort
// leaves; a stable sort would give x/2/1 X/2/2 x/2/3 and fail.
TEST(ParamKnowledgeTable, ReadsSortsAndReportsFaults) {
  struct {
    std::string Text;
    std::string Expected;
  } rows[] = {
      {ParamFileText(), ""},
      {ParamFileText(ParamDefText("Level")), "Level/2/"},
      {ParamFileText(ParamDefText("a", "param") + ParamDefText("b", "MODE") + ParamDefText("c", "Mode")),
       "a/2/ b/1/ c/1/"},
      // Letter case does not count; "_" sorts before the letters.
      {ParamFileText(ParamDefText("Level") + ParamDefText("freq")), "freq/2/ Level/2/"},
      {ParamFileText(ParamDefText("FreqCoarse") + ParamDefText("Freq_1") + ParamDefText("Freq")),
       "Freq/2/ Freq_1/2/ FreqCoarse/2/"},
      // The sort does not keep the file order of equal names.
      {ParamFileText(ParamDefText("x", "Param", "1") + ParamDefText("X", "Param", "2") + ParamDefText("x", "Param", "3")),
       "x/2/3 X/2/2 x/2/1"},
      {ParamFileText(ParamDefText("b", "Param", "1") + ParamDefText("a", "Param", "2") + ParamDefText("B", "Param", "3") +
                     ParamDefText("A", "Param", "4") + ParamDefText("b", "Param", "5")),
       "A/2/4 a/2/2 b/2/5 b/2/1 B/2/3"},
      {ParamFileText(ParamDefText("a", "Parameter")),
       "Error at or near [6,27] : 'Param' or 'Mode' expected {file '{F}'}"},
      {ParamFileText(ParamDefText("a", "'Param'")), "Error at or near [6,18] : Identifier expected {file '{F}'}"},
      {Replaced(ParamFileText(), "'2006-12-28 21:05'", "2006-12-28 21:05"),
       "Error at or near [2,16] : String expected {file '{F}'}"},
      {Replaced(ParamFileText(ParamDefText("a")), "    DefaultValue( 64)\r\n", ""),
       "Error at or near [10,17] : IntSection 'DefaultValue( int)' expected {file '{F}'}"},
      {ParamFileText(ParamDefText("a") + "  ParamDefs(\r\n"), "Error at or near [14,5] : ')' expected {file '{F}'}"},
      {ModuleFileText(), "Error at or near [1,16] : 'ParamKnowledge()' expected {file '{F}'}"},
  };
  TTempDir folder;
  const std::string fileName = folder.File("param_table.txt");
  for (const auto& row : rows) {
    WriteText(fileName, row.Text);
    std::string expected = row.Expected;
    // {F} stands for the path of the temporary file, known only at run time; 3 is the length of
    // that mark.
    if (size_t at = expected.find("{F}"); at != std::string::npos) expected.replace(at, 3, fileName);
    EXPECT_EQ(ReadSummary(fileName), expected) << row.Text;
  }
}

TEST(ParamKnowledgeTable, EntryFieldsAndLookUps) {
  TTempDir folder;
  // The doubled quote is how the file writes a quote inside a string; it is read back as the
  // single one in "it's".
  WriteText(folder.File("param_table.txt"), ParamFileText(ParamDefText("Level", "Param", "it''s")));
  TParamKnowledgeTable table(folder.File("param_table.txt"));
  EXPECT_EQ(FormatDateTime(table.TimeStamp), "2006-12-28 21:05");
  EXPECT_EQ(table.OSVersion, "1.23");
  EXPECT_EQ(table.OSBuild, 42);
  const TParamKnowledge* entry = table.GetKnowledge(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->LowValue, 0);
  EXPECT_EQ(entry->HighValue, 127);
  EXPECT_EQ(entry->DefaultValue, 64);
  EXPECT_EQ(entry->Definitions, (TStringArray{"Off", "On"}));
  EXPECT_EQ(entry->Comments, "it's");
  EXPECT_EQ(entry->GetRangeText(), "0 .. 127");
  // The table holds one entry, so 1 is the first index past the end; both ends must give null.
  EXPECT_EQ(table.GetKnowledge(1), nullptr);
  EXPECT_EQ(table.GetKnowledge(-1), nullptr);
  // Caught by hand because the message is checked too; FAIL ends the test if nothing is thrown.
  try {
    table.AddKnowledge(nullptr);
    FAIL() << "no error";
  } catch (const EAssertionFailed& error) {
    EXPECT_STREQ(error.what(), "TParamKnowledgeTable.AddKnowledge: can't add <nil> knowledge");
  }
}

}  // namespace
}  // namespace ps
