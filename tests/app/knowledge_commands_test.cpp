/*
 * Runs the knowledge commands on small files in temporary folders and compares messages, status
 * and files on disk with exact text. Most tests follow one path: the fixture functions make the
 * module and param texts, TKnowledgeFiles reads them from the folder, and a TStringsSink collects
 * what is said. The last test starts the built program through the shell instead. The knowledge
 * pages are shared by the whole process, so a test that loads them ends with FreeKnowledgePages.
 */
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/ExportKnowledgeCommand.h"
#include "app/KnowledgeFiles.h"
#include "app/ParamDumpCommand.h"
#include "common/AppEnvironment.h"
#include "knowledge/KnowledgeErrors.h"
#include "knowledge/KnowledgeFixtures.h"
#include "knowledge/KnowledgePages.h"

namespace ps {
namespace {

using namespace fixtures;

const std::string kCanonical = ModuleFileText(ModuleDefText(7, "Osc", 0, "[ 'In']") + ModuleDefText(9, "LFO", 0));

// The canonical file with its line breaks and indentation scrambled.
std::string Irregular(std::string text) {
  // Four characters (CR, LF, two spaces) become three (LF, tab, space), so a line indented by four
  // spaces keeps its other two after them. The replacement cannot match again, so searching on
  // from the same position ends.
  for (size_t at = 0; (at = text.find("\r\n  ", at)) != std::string::npos;) text.replace(at, 4, "\n\t ");
  return text;
}

// The folder's path is known only at run time, so expected texts carry {D} in its place. The
// search starts at the front after each replacement; a path containing {D} itself would keep the
// loop going.
std::string Filled(std::string text, const TTempDir& folder) {
  for (size_t at; (at = text.find("{D}")) != std::string::npos;) text.replace(at, 3, folder.Path().string());
  return text;
}

// One export run and its outcome. An unset ModuleFile or ParamFile means that the file is not
// created, which is not the same as a file with empty text.
struct TExportCase {
  std::optional<std::string> ModuleFile;
  std::optional<std::string> ParamFile;
  bool WriteFails;
  TStrings Expected;
  // The module knowledge file afterwards; none when it must be unchanged.
  std::optional<std::string> Written;
};

TEST(ExportKnowledge, MessagesAndTheFileWritten) {
  const std::string params = ParamFileText(ParamDefText("Level"));
  const TStrings readAll = {"Reading module knowledge ... ", "Reading param knowledge ... ",
                            "Creating paged knowledge ... "};
  auto with = [](TStrings lines, std::initializer_list<std::string> more) {
    for (const std::string& line : more) lines.push_back(line);
    return lines;
  };
  // Both paths are named whichever of the two files is absent, so two rows share these lines.
  const TStrings missing = {"Can't find moduleKnowledge file : '{D}/module_table.txt', or",
                            "can't find paramKnowledge file : '{D}/param_table.txt', operation aborted",
                            "Exception : Operation aborted", "Done"};
  // Parse errors give line and column from 1, here just past the last character: "ModuleKnowledge(
  // 5" has 18 characters and fails at [1,19], "ParamKnowledge" has 14 and fails at [1,15].
  // Irregular input makes an unwanted rewrite visible.
  const TExportCase rows[] = {
      {Irregular(kCanonical), params, false, with(readAll, {"Export knowledge ...", "Done"}), kCanonical},
      {kCanonical, std::nullopt, false, missing, std::nullopt},
      {std::nullopt, params, false, missing, std::nullopt},
      {"ModuleKnowledge( 5", params, false,
       {"Reading module knowledge ... ",
        "Exception : Error at or near [1,19] : Identifier expected {file '{D}/module_table.txt'}", "Done"},
       std::nullopt},
      {Irregular(kCanonical), "ParamKnowledge", false,
       {"Reading module knowledge ... ", "Reading param knowledge ... ",
        "Exception : Error at or near [1,15] : Unexpected end of file {file '{D}/param_table.txt'}", "Done"},
       std::nullopt},
      {Irregular(ModuleFileText(ModuleDefText(7, "Nowhere", 0))), params, false,
       with(readAll, {"Exception : TKnowledgePages.GetModuleCount : some page (name 'Nowhere') not present", "Done"}),
       std::nullopt},
      {Irregular(kCanonical), params, true, with(readAll, {"Export knowledge ...", "Exception : I/O error 27", "Done"}),
       std::nullopt},
  };
  for (const TExportCase& row : rows) {
    TTempDir folder;
    if (row.ModuleFile) WriteText(folder.File("module_table.txt"), *row.ModuleFile);
    if (row.ParamFile) WriteText(folder.File("param_table.txt"), *row.ParamFile);
    TStringsSink sink;
    TKnowledgeFiles knowledge(folder.Path().string());
    {
      // The limit lasts for this block only, so the reads below and the next row's files are not
      // subject to it. Rows without WriteFails leave it unset.
      std::optional<TFileSizeLimit> limit;
      if (row.WriteFails) limit.emplace(100);
      TExportKnowledgeCommand(knowledge, sink).Run();
    }
    TStrings expected;
    for (std::string_view line : row.Expected) expected.push_back(Filled(std::string(line), folder));
    EXPECT_EQ(sink.Lines, expected);
    if (row.ModuleFile) {
      EXPECT_EQ(ReadText(folder.File("module_table.txt")), row.Written.value_or(*row.ModuleFile));
      // The folder may hold the one or two files put there and nothing else, so even a failed
      // export must leave no extra file behind.
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
                row.ParamFile ? 2 : 1);
    }
  }
  FreeKnowledgePages();
}

TEST(ExportKnowledge, ExportingTwiceGivesTheSameFile) {
  TTempDir folder;
  WriteText(folder.File("module_table.txt"), Irregular(kCanonical));
  WriteText(folder.File("param_table.txt"), ParamFileText());
  TStringsSink sink;
  TKnowledgeFiles knowledge(folder.Path().string());
  TExportKnowledgeCommand(knowledge, sink).Run();
  const std::string first = ReadText(folder.File("module_table.txt"));
  // This run reads what the first one wrote, so the regular layout must come through reading and
  // writing without a change.
  TExportKnowledgeCommand(knowledge, sink).Run();
  EXPECT_EQ(ReadText(folder.File("module_table.txt")), first);
  EXPECT_EQ(sink.Lines.back(), "Done");
  FreeKnowledgePages();
}

// An installed program reads the knowledge from its data folder and writes the export elsewhere.
TEST(ExportKnowledge, IntoAnotherFileLeavesTheKnowledgeFileAsItWas) {
  TTempDir folder, elsewhere;
  WriteText(folder.File("module_table.txt"), Irregular(kCanonical));
  WriteText(folder.File("param_table.txt"), ParamFileText());
  TStringsSink sink;
  TKnowledgeFiles knowledge(folder.Path().string());
  EXPECT_EQ(TExportKnowledgeCommand(knowledge, sink).Run(elsewhere.File("module_table.txt")), 0);
  EXPECT_EQ(ReadText(elsewhere.File("module_table.txt")), kCanonical);
  EXPECT_EQ(ReadText(folder.File("module_table.txt")), Irregular(kCanonical));
  FreeKnowledgePages();
}

TEST(LoadKnowledge, AFailingParamFileKeepsTheOldParamTableAndPages) {
  TTempDir folder;
  WriteText(folder.File("module_table.txt"), kCanonical);
  WriteText(folder.File("param_table.txt"), ParamFileText());
  TStringsSink sink;
  TKnowledgeFiles knowledge(folder.Path().string());
  knowledge.Load(sink);
  // Plain addresses, kept to tell which tables get replaced. The pages keep the old module table
  // alive, so a new table cannot land on the same address and the inequality below is reliable.
  const TModuleKnowledgeTable* oldModules = knowledge.ModuleTable();
  const TParamKnowledgeTable* oldParams = knowledge.ParamTable();
  const TKnowledgePages* oldPages = KnowledgePages();

  // Load puts the new module table in place before the param file fails, so this reading ends
  // halfway: new modules, old params, old pages.
  WriteText(folder.File("param_table.txt"), "ParamKnowledge(");
  EXPECT_THROW(knowledge.Load(sink), EKnParser);
  EXPECT_NE(knowledge.ModuleTable(), oldModules);
  EXPECT_NE(knowledge.ModuleTable(), nullptr);
  EXPECT_EQ(knowledge.ParamTable(), oldParams);
  EXPECT_EQ(KnowledgePages(), oldPages);
  // The pages still refer into the old module table, which no snapshot holds now: it stays for them.
  EXPECT_EQ(KnowledgePages()->FindPage("Osc")->GetModule(0)->ShortName, "Short");
  FreeKnowledgePages();
}

// A reading makes a new snapshot; whoever holds the old one keeps its tables, and a table that the
// reading could not replace is the same in both.
TEST(LoadKnowledge, AHeldSnapshotOutlivesTheReadingsAfterIt) {
  TTempDir folder;
  WriteText(folder.File("module_table.txt"), kCanonical);
  WriteText(folder.File("param_table.txt"), ParamFileText());
  TStringsSink sink;
  TKnowledgeFiles knowledge(folder.Path().string());
  ASSERT_NE(knowledge.Snapshot(), nullptr);
  EXPECT_EQ(knowledge.ModuleTable(), nullptr);
  knowledge.Load(sink);
  std::shared_ptr<const TKnowledgeSnapshot> first = knowledge.Snapshot();
  EXPECT_EQ(first->ModuleTable(), knowledge.ModuleTable());

  WriteText(folder.File("module_table.txt"), ModuleFileText(ModuleDefText(9, "LFO", 0)));
  knowledge.Load(sink);
  std::shared_ptr<const TKnowledgeSnapshot> second = knowledge.Snapshot();
  WriteText(folder.File("param_table.txt"), "ParamKnowledge(");
  EXPECT_THROW(knowledge.Load(sink), EKnParser);
  std::shared_ptr<const TKnowledgeSnapshot> third = knowledge.Snapshot();
  // Even a reading that throws leaves a new snapshot. Its module table is another object, read
  // again from the unchanged file and so still of one entry, while its param table is the very
  // object of the second.
  EXPECT_NE(third, second);
  EXPECT_EQ(third->ModuleTable()->GetCount(), 1);
  EXPECT_NE(third->ModuleTable(), second->ModuleTable());
  EXPECT_EQ(third->ParamTable(), second->ParamTable());
  // What the first reading read, as it read it.
  EXPECT_EQ(first->ModuleTable()->GetCount(), 2);
  // Type 7 is no longer in the file, so only the table held through the first snapshot can still
  // answer this.
  EXPECT_EQ(first->ModuleTable()->FindByModuleType(7)->ShortName, "Short");
  FreeKnowledgePages();
}

// The first entry of a type id is the one looked up, as ever; the second is named with both lines.
TEST(LoadKnowledge, ATypeIdGivenTwiceIsAWarningNamingBothLines) {
  TTempDir folder;
  WriteText(folder.File("module_table.txt"),
            ModuleFileText(ModuleDefText(7, "Osc", 0) + ModuleDefText(9, "LFO", 0) +
                           ModuleDefText(7, "Osc", 1, "[]", "Second")));
  WriteText(folder.File("param_table.txt"), ParamFileText());
  TStringsSink sink;
  TKnowledgeFiles knowledge(folder.Path().string());
  knowledge.Load(sink);
  EXPECT_EQ(knowledge.ModuleTable()->GetCount(), 3);
  EXPECT_EQ(knowledge.ModuleTable()->FindByModuleType(7)->ShortName, "Short");
  // The entries of types 7 and 9 ahead of the repeated one take 36 lines, from 5 to 41. Both
  // numbers move when the fixture functions write more or fewer lines.
  EXPECT_EQ(sink.Messages, TStrings{Filled("patchscope: {D}/module_table.txt:41: warning: module type 7 is defined "
                                           "again (first at line 5); the first entry is used",
                                           folder)});
  FreeKnowledgePages();
}

TEST(DumpParamKnowledge, RefusesWithOneLine) {
  TTempDir folder;
  TStringsSink sink;
  // Put in beforehand so that the comparison below also fails if this line is still among the
  // sink's lines.
  sink.AddMessage("earlier");
  TParamDumpCommand(sink).Run(false);
  EXPECT_EQ(sink.Lines, TStrings{"Paramerer knowledge dumping not allowed, aborting"});
}

// The command line: messages on standard error, exit status 1 after an exception line, and
// --info-dir for both reading and writing.
TEST(ExportKnowledgeCommandLine, InfoDirAndExitStatus) {
  const std::string program = JoinPath(ApplicationDirectory(), "patchscope");
  if (!std::filesystem::exists(program)) GTEST_SKIP() << program << " is not built";
  // In the second row the opening lines name both paths, while the last line names just the file
  // that is absent.
  struct {
    bool WithParams;
    int Status;
    std::string Errors;
  } rows[] = {
      {true, 0,
       "Reading module knowledge ... \nReading param knowledge ... \nCreating paged knowledge ... \n"
       "Export knowledge ...\nDone\n"},
      {false, 1,
       "Can't find moduleKnowledge file : '{D}/module_table.txt', or\n"
       "can't find paramKnowledge file : '{D}/param_table.txt', operation aborted\n"
       "Exception : Operation aborted\nDone\npatchscope: missing knowledge file {D}/param_table.txt\n"},
  };
  for (const auto& row : rows) {
    TTempDir folder, output;
    WriteText(folder.File("module_table.txt"), Irregular(kCanonical));
    if (row.WithParams) WriteText(folder.File("param_table.txt"), ParamFileText());
    std::string command = "'" + program + "' --info-dir '" + folder.Path().string() + "' export-knowledge >'" +
                          output.File("out") + "' 2>'" + output.File("err") + "'";
    // The result is a wait status, not the exit code: on Linux an exit with 1 comes back as 256.
    // WEXITSTATUS has a meaning only when WIFEXITED holds, so the test stops here otherwise.
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), row.Status);
    EXPECT_EQ(ReadText(output.File("out")), "");
    EXPECT_EQ(ReadText(output.File("err")), Filled(row.Errors, folder));
    EXPECT_EQ(ReadText(folder.File("module_table.txt")), row.WithParams ? kCanonical : Irregular(kCanonical));
  }
}

}  // namespace
}  // namespace ps
