/*
 * Checks loading, looking up and saving tables of module entries. Most tests build the file text
 * with the fixtures, load it from a temporary folder, and compare a short summary, single fields
 * or the rewritten text. Faults are compared by their full message, including line and column. The
 * saving tests depend on one fixed layout: any accepted input is written in it, and writing what
 * was read back gives the same bytes. A save that fails must leave the earlier file as it was.
 */
#include "knowledge/ModuleKnowledgeTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/Errors.h"
#include "knowledge/KnowledgeFixtures.h"
#include "knowledge/KnowledgeReader.h"

namespace ps {
namespace {

using namespace fixtures;

// Lowering a whole file shows that its keywords are read in any letter case, while names keep the
// case they are given: "A" comes back as "a". The cast is needed because tolower is undefined for
// negative char values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Removes the first occurrence alone, so in a text of two entries only the first loses its Height;
// a text without the part comes back unchanged.
std::string Without(std::string text, const std::string& part) {
  size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// The file without its final ")" line.
std::string Unclosed(const std::string& fileText) { return fileText.substr(0, fileText.rfind(")\r\n")); }

// The entries' type ids and short names, or the message of the failure.
std::string ReadSummary(const std::string& fileName) {
  try {
    TModuleKnowledgeTable table(fileName);
    std::string summary = std::to_string(table.GetCount()) + " entries";
    for (int i = 0; i < table.GetCount(); ++i)
      summary += Format(" %d:%s", table.GetKnowledge(i)->ModuleType, table.GetKnowledge(i)->ShortName);
    return summary;
  } catch (const std::exception& error) {
    return error.what();
  }
}

TEST(ModuleKnowledgeTable, ReadsFilesAndReportsFaults) {
  const std::string two = ModuleDefText(7, "Osc", 0, "[]", "A") + ModuleDefText(9, "Osc", 1, "[]", "B");
  struct {
    std::string Text;
    std::string Expected;
  } rows[] = {
      {ModuleFileText(), "0 entries"},
      {ModuleFileText(two), "2 entries 7:A 9:B"},
      {Lower(ModuleFileText(two)), "2 entries 7:a 9:b"},
      {"ModuleKnowledge( TimeStamp( '2006-12-28 21:05') OSVersion( '1') OSBuild( 1)\n  ModuleDef( ModuleType( 3) "
       "Page( 'Osc') PageIndex( 0) ShortName( 'S') LongName( 'L') Height( 1) Inputs([ 'a','b',]) Outputs( []) "
       "Params( []) Modes( []) InputTypes( []) OutputTypes( []) ParamRanges( []) ModeRanges( []) ParamTypes( []) "
       "ModeTypes( []))\n)",
       "1 entries 3:S"},
      {ModuleFileText(ModuleDefText(7, "Osc", 0, "[]", "it''s")), "1 entries 7:it's"},
      {ModuleFileText(two) + "garbage 'unterminated", "2 entries 7:A 9:B"},
      {"ParamKnowledge(", "Error at or near [1,15] : 'ModuleKnowledge()' expected {file '{F}'}"},
      {Without(ModuleFileText(two), "    Height( 2)\r\n"),
       "Error at or near [11,12] : IntSection 'Height( int)' expected {file '{F}'}"},
      {Unclosed(ModuleFileText(ModuleDefText(7, "Osc", 0))) + "  ModuleDefs(\r\n",
       "Error at or near [23,5] : ')' expected {file '{F}'}"},
      {Unclosed(ModuleFileText(ModuleDefText(7, "Osc", 0, "[ 99]"))),
       "Error at or near [12,17] : String expected {file '{F}'}"},
      {Unclosed(ModuleFileText(two)), "Error at or near [41,2] : Unexpected end of file {file '{F}'}"},
  };
  TTempDir folder;
  const std::string fileName = folder.File("module_table.txt");
  for (const auto& row : rows) {
    WriteText(fileName, row.Text);
    std::string expected = row.Expected;
    if (size_t at = expected.find("{F}"); at != std::string::npos) expected.replace(at, 3, fileName);
    EXPECT_EQ(ReadSummary(fileName), expected) << row.Text;
  }
}

TEST(ModuleKnowledgeTable, HeaderAndLookUps) {
  TTempDir folder;
  const std::string fileName = folder.File("module_table.txt");
  // Both entries have type 7, so the lookup below shows that the first one wins.
  WriteText(fileName, ModuleFileText(ModuleDefText(7, "Osc", 0, "[]", "First") + ModuleDefText(7, "Osc", 1, "[]", "Second")));
  TModuleKnowledgeTable table(fileName);
  EXPECT_EQ(FormatDateTime(table.TimeStamp), "2006-12-28 21:05");
  EXPECT_EQ(table.OSVersion, "1.23");
  EXPECT_EQ(table.OSBuild, 42);
  ASSERT_NE(table.FindByModuleType(7), nullptr);
  EXPECT_EQ(table.FindByModuleType(7)->ShortName, "First");
  EXPECT_EQ(table.FindByModuleType(8), nullptr);
  try {
    // Valid indexes are 0 and 1, which makes 2 the first one out of bounds.
    table.GetKnowledge(2);
    FAIL() << "no error";
  } catch (const EAssertionFailed& error) {
    EXPECT_STREQ(error.what(), "TModuleKnowledgeTable.GetKnowledge : anIndex out of bounds");
  }
  try {
    table.AddKnowledge(nullptr);
    FAIL() << "no error";
  } catch (const EAssertionFailed& error) {
    EXPECT_STREQ(error.what(), "TModuleKnowledgeTable.AddKnowledge: can't add <nil> knowledge");
  }
  // Type ids beyond a byte are found too, the first of them again.
  for (int32_t type : {300, -1, 300}) {
    // The three entries land at indexes 2, 3 and 4. Cut down to a byte, 300 would become 44 and -1
    // would become 255, so finding them proves that the full ids are compared. The second 300 must
    // not displace the first.
    auto entry = std::make_unique<TModuleKnowledge>();
    entry->ModuleType = type;
    table.AddKnowledge(std::move(entry));
  }
  EXPECT_EQ(table.FindByModuleType(300), table.GetKnowledge(2));
  EXPECT_EQ(table.FindByModuleType(-1), table.GetKnowledge(3));
}

TEST(ModuleKnowledge, GettersFallBackOutsideTheirList) {
  TModuleKnowledge knowledge;
  // The lists are inputs, outputs, params and modes, then the types of inputs and outputs, the
  // ranges of params and modes, and the types of params and modes. They may differ in length:
  // input 1 has a name but no type, so its type reads "<tbd>". A missing name has its index in the
  // replacement text, except from GetConnectorName, which gives a fixed one.
  knowledge.SetFields(1, "Osc", 0, "S", "L", 2, {"i0", "i1", "i2"}, {"o0"}, {"p0"}, {}, {"red"}, {}, {"0 .. 127"},
                      {}, {"Level_100"}, {});
  struct {
    std::string Actual;
    std::string Expected;
  } rows[] = {
      {knowledge.GetInputName(2), "i2"},
      {knowledge.GetInputName(5), "<Undefined Input: 5>"},
      {knowledge.GetOutputName(-1), "<Undefined Output: -1>"},
      {knowledge.GetParamName(1), "<Undefined Param: 1>"},
      {knowledge.GetModeName(0), "<Undefined Mode: 0>"},
      {knowledge.GetInputType(1), "<tbd>"},
      {knowledge.GetParamType(-1), "<tbd>"},
      {knowledge.GetParamRange(0), "0 .. 127"},
      {std::string(knowledge.GetConnectorName(1, true)), "i1"},
      {std::string(knowledge.GetConnectorName(3, true)), "<input_no_info>"},
      {std::string(knowledge.GetConnectorName(1, false)), "<output_no_info>"},
      {knowledge.GetInputsText(), "[ 'i0', 'i1', 'i2']"},
      {knowledge.GetModesText(), "[]"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.Actual, row.Expected);
}

TEST(ModuleKnowledgeTable, WritesTheCanonicalLayout) {
  TTempDir folder;
  const std::string canonical = ModuleFileText(ModuleDefText(7, "Osc", 0, "[ 'a', 'b']") + ModuleDefText(9, "LFO", 3));
  // The same content with irregular blanks and line ends.
  std::string irregular = canonical;
  // Searching again from the same place cannot loop forever, because the replacement holds no
  // carriage return and so never matches.
  for (size_t at = 0; (at = irregular.find("\r\n    ", at)) != std::string::npos;) irregular.replace(at, 6, "\n \t");
  WriteText(folder.File("irregular.txt"), irregular);
  TModuleKnowledgeTable(folder.File("irregular.txt")).SaveToFile(folder.File("written.txt"));
  EXPECT_EQ(ReadText(folder.File("written.txt")), canonical);
}

TEST(ModuleKnowledgeTable, QuotesSurviveWriteAndRead) {
  TTempDir folder;
  TModuleKnowledgeTable table;
  table.OSVersion = "v'1";
  auto knowledge = std::make_unique<TModuleKnowledge>();
  knowledge->SetFields(5, "Osc'", 2, "it's", "'", 1, {"a'b", "''"}, {"o'"}, {"p'"}, {"m'"}, {"t'"}, {"u'"}, {"r'"},
                       {"s'"}, {"x'"}, {"y'"});
  table.AddKnowledge(std::move(knowledge));
  table.SaveToFile(folder.File("first.txt"));

  TModuleKnowledgeTable read(folder.File("first.txt"));
  EXPECT_EQ(read.OSVersion, "v'1");
  TStrings written, reread;
  table.WriteModuleKnowledge(written);
  read.WriteModuleKnowledge(reread);
  // Compares everything the two tables write, line by line. A value that the writer itself dropped
  // would be missing from both sides, so the fields are also checked directly below.
  EXPECT_EQ(reread, written);
  const TModuleKnowledge& entry = *read.GetKnowledge(0);
  EXPECT_EQ(entry.Page, "Osc'");
  EXPECT_EQ(entry.ShortName, "it's");
  EXPECT_EQ(entry.LongName, "'");
  EXPECT_EQ(entry.Inputs, (TStringArray{"a'b", "''"}));
  EXPECT_EQ(entry.ModeTypes, TStringArray{"y'"});
  // The report's list text shows the values as they are held.
  EXPECT_EQ(entry.GetInputsText(), "[ 'a'b', '''']");
}

TEST(ModuleKnowledgeTable, ShippedFileSurvivesWriteReadWrite) {
  const std::string original = "../shared/knowledge/module_table.txt";
  if (!std::filesystem::exists(original)) GTEST_SKIP() << original << " is absent";
  TTempDir folder;
  TModuleKnowledgeTable(original).SaveToFile(folder.File("first.txt"));
  // The second save starts from the first one's output, so equal files show that the layout is
  // stable: reading it loses nothing and writing it changes nothing.
  TModuleKnowledgeTable(folder.File("first.txt")).SaveToFile(folder.File("second.txt"));
  EXPECT_EQ(ReadText(folder.File("second.txt")), ReadText(folder.File("first.txt")));
  // The shipped file is already in the writer's layout.
  EXPECT_EQ(ReadText(folder.File("first.txt")), ReadText(original));
}

TEST(ModuleKnowledgeTable, FailingWriteLeavesTheOldFile) {
  TTempDir folder;
  const std::string target = folder.File("module_table.txt");
  const std::string old = ModuleFileText(ModuleDefText(1, "Osc", 0));
  WriteText(target, old);
  TModuleKnowledgeTable table(ShippedInfoFile("module_table.txt"));
  {
    // The limit is confined to this block, so it no longer applies when the results are checked.
    // The test relies on the shipped table needing more than 4096 bytes; a shorter one would be
    // saved and reach FAIL.
    TFileSizeLimit limit(4096);
    try {
      table.SaveToFile(target);
      FAIL() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), "I/O error 27");
    }
  }
  // The target was a complete file with one entry before the save. Writing straight into it would
  // have destroyed that text before the failure showed.
  EXPECT_EQ(ReadText(target), old);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace ps
