/*
 * Runs the HTML command in two ways: in process, with a sink that collects its message lines, and
 * as the patchscope program, whose exit status and output streams are checked. Both work on
 * private copies of the shipped knowledge files and templates, taken from relative paths, so the
 * tests must start in the directory that holds them. A run ends its messages with "Done" whether
 * it succeeded or failed; the tests therefore compare the lines before it and then look at what
 * became of the document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/CommandPaths.h"
#include "app/HtmlCommand.h"
#include "support/FixtureWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using fixtures::ReadText;

void WriteText(const std::string& fileName, const std::string& text) {
  fixtures::WriteFile(fileName, fixtures::Bytes(text.begin(), text.end()));
}

// What a run prints once both knowledge files have loaded; the expected lists of later stages
// begin with it.
const TStrings kLoadLines = {"Reading module knowledge ... ", "Reading param knowledge ... ",
                             "Creating paged knowledge ... "};

// The first list is taken by value, so appending to it leaves kLoadLines as it is.
TStrings Lines(TStrings first, const TStrings& more) {
  first.Append(more);
  return first;
}

// Matches a line against a pattern in which "*" stands for any text (the temporary paths).
bool Matches(std::string_view line, std::string_view pattern) {
  size_t star = pattern.find('*');
  if (star == std::string::npos) return line == pattern;
  // A line shorter than the text before the star fails here, so star is within the line from this
  // point on.
  if (line.compare(0, star, pattern.substr(0, star)) != 0) return false;
  std::string_view rest = pattern.substr(star + 1);
  // The star may take nothing or the whole rest, hence the inclusive bound. For "a*" against "abc"
  // the remaining pattern is empty, and it matches only at the last step, where the rest of the
  // line is empty too.
  for (size_t at = star; at <= line.size(); ++at)
    if (Matches(line.substr(at), rest)) return true;
  return false;
}

// The shipped knowledge files and templates, copied into folders of their own so that a test
// can break them.
struct TWorkspace {
  TWorkspace() {
    fs::copy("info/module_table.txt", Info.File("module_table.txt"));
    fs::copy("info/param_table.txt", Info.File("param_table.txt"));
    fs::copy("templates", Templates.Path(), fs::copy_options::recursive);
  }

  TCommandPaths Paths() const {
    return TCommandPaths{Info.Path().string(), Templates.Path().string(), Info.Path().string()};
  }
  // Lies beside the knowledge files, where the command line also writes when it is given no -o.
  std::string Output() const { return Info.File("module_table.html"); }

  fixtures::TTempDir Info;
  fixtures::TTempDir Templates;
};

// The workspace is a base class, so each test starts with fresh, unbroken copies.
class MakeHtml : public ::testing::Test, public TWorkspace {
protected:
  TStringsSink Sink;
};

TEST_F(MakeHtml, ShippedKnowledgeAndTemplatesGiveACompleteSelfContainedDocument) {
  TKnowledgeFiles knowledge(Paths().InfoDirectory);
  THtmlCommand(knowledge, Sink).Run({Output(), Paths().TemplatesDirectory});
  EXPECT_EQ(Sink.Lines, Lines(kLoadLines, {"Creating HTML output ... ", "Done"}));
  std::string document = ReadText(Output());

  EXPECT_EQ(document.rfind("<!DOCTYPE html>", 0), 0u);
  // Traces of template tags that were not filled in; "<#" is how a tag opens.
  for (const char* leftOver : {"[unhandled_tag", "not assigned]", "not asssigned]", "<#", "&lt;tbd&gt;"})
    EXPECT_EQ(document.find(leftOver), std::string::npos) << leftOver;
  // Markup and addresses by which the page would depend on something outside itself.
  for (const char* external : {"<script", "<link", "<img", "<iframe", " src=", "url(", "http:", "https:", "@import"})
    EXPECT_EQ(document.find(external), std::string::npos) << external;
  // Names are escaped inside ids: S&H must appear as S&amp;H, while the slash of In/Out stays.
  for (const char* expected : {"2026-12-23 00:00", "id=\"page-In/Out\"", "id=\"page-MIDI\"", "id=\"S&amp;H\"",
                               "<a href=\"#DelayTime_1\">DelayTime_1</a>", "&plusmn;32", "@media print"})
    EXPECT_NE(document.find(expected), std::string::npos) << expected;

  // One article per module type, one row per value type.
  auto count = [&document](const std::string& text) {
    int found = 0;
    for (size_t at = document.find(text); at != std::string::npos; at = document.find(text, at + 1)) ++found;
    return found;
  };
  // The tables loaded by the run are still held by the knowledge object, so the expected counts
  // follow the shipped files.
  EXPECT_EQ(count("<article class=\"module\""), knowledge.ModuleTable()->GetCount());
  EXPECT_EQ(count("<tr class=\"pkn\""), knowledge.ParamTable()->GetCount());
  EXPECT_EQ(count("<tbody class=\"pkn-group\""), 3);
}

TEST(MakeHtmlFailure, ReportsTheErrorThenDoneAndKeepsTheEarlierDocument) {
  struct TCase {
    std::string Name;
    std::function<void(const TWorkspace&)> Break;
    TStrings Lines;  // "*" stands for the rest of a line that names a temporary path
  };
  // The cases stop at different stages, which shows in how many load lines precede the exception.
  // A syntax error in the module table ends the run after the first one; template faults come
  // after all three. The index item that contains the index tag would expand forever without the
  // nesting limit.
  const TCase cases[] = {
      {"missing parameter knowledge",
       [](const TWorkspace& t) { fs::remove(t.Info.File("param_table.txt")); },
       {"Can't find moduleKnowledge file : '*", "can't find paramKnowledge file : '*", "Exception : Operation aborted",
        "Done"}},
      {"knowledge syntax error",
       [](const TWorkspace& t) { WriteText(t.Info.File("module_table.txt"), "ModuleKnowledge( 12"); },
       {"Reading module knowledge ... ", "Exception : Error at or near *", "Done"}},
      {"missing template",
       [](const TWorkspace& t) { fs::remove(t.Templates.File("t_mode.html")); },
       Lines(kLoadLines, {"Creating HTML output ... ", "Exception : Cannot open file \"*t_mode.html\". *", "Done"})},
      {"template expanding itself",
       [](const TWorkspace& t) { WriteText(t.Templates.File("t_index_item.html"), "<#index>"); },
       Lines(kLoadLines, {"Creating HTML output ... ", "Exception : Template nesting too deep", "Done"})},
  };
  for (const TCase& c : cases) {
    // A new workspace for each case, so that one breakage does not carry over into the next.
    TWorkspace workspace;
    // Gives the failing run a document that it could damage.
    WriteText(workspace.Output(), "earlier document");
    c.Break(workspace);
    TStringsSink sink;
    TKnowledgeFiles knowledge(workspace.Paths().InfoDirectory);
    THtmlCommand(knowledge, sink).Run({workspace.Output(), workspace.Paths().TemplatesDirectory});
    // Must stop the test on a mismatch, as the loop below indexes the sink by the expected count.
    ASSERT_EQ(sink.Lines.size(), c.Lines.size()) << c.Name;
    for (size_t i = 0; i < c.Lines.size(); ++i)
      EXPECT_TRUE(Matches(sink.Lines[i], c.Lines[i])) << c.Name << ": " << sink.Lines[i];
    EXPECT_EQ(ReadText(workspace.Output()), "earlier document") << c.Name;
    // A failed run must not leave a temporary file beside the document either.
    for (const auto& entry : fs::directory_iterator(workspace.Info.Path()))
      EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << c.Name << ": " << entry.path();
  }
}

TEST_F(MakeHtml, UnwritableOutputIsReportedLikeEveryOtherError) {
  TKnowledgeFiles knowledge(Paths().InfoDirectory);
  THtmlCommand(knowledge, Sink).Run({Info.File("no-such-folder/module_table.html"), Paths().TemplatesDirectory});
  // Three load lines, the output line, the exception and "Done"; the two checks below index into
  // these six.
  ASSERT_EQ(Sink.Lines.size(), 6u);
  EXPECT_EQ(Sink.Lines[4].rfind("Exception : I/O error ", 0), 0u) << Sink.Lines[4];
  EXPECT_EQ(Sink.Lines[5], "Done");
}

TEST_F(MakeHtml, CommandLineWritesBesideTheKnowledgeOrWhereToldAndFailsWithStatusOne) {
  auto ok = fixtures::RunProgram("patchscope", {"--info-dir", Info.Path().string(), "html", "--templates-dir",
                                                Templates.Path().string()});
  EXPECT_EQ(ok.Status, 0) << ok.Err;
  EXPECT_EQ(ok.Out, "");
  // Progress goes to standard error, even on success, and the line naming the written file follows
  // "Done".
  EXPECT_EQ(ok.Err, "Reading module knowledge ... \nReading param knowledge ... \nCreating paged knowledge ... \n"
                    "Creating HTML output ... \nDone\npatchscope: wrote " + Output() + "\n");
  EXPECT_TRUE(fs::is_regular_file(Output()));

  std::string elsewhere = Templates.File("out.html");
  auto told = fixtures::RunProgram("patchscope", {"--info-dir", Info.Path().string(), "html", "-o", elsewhere,
                                                  "--templates-dir", Templates.Path().string()});
  EXPECT_EQ(told.Status, 0) << told.Err;
  EXPECT_EQ(ReadText(elsewhere).rfind("<!DOCTYPE html>", 0), 0u);

  fs::remove(Templates.File("t_modules.html"));
  auto failed = fixtures::RunProgram("patchscope", {"--info-dir", Info.Path().string(), "html", "-o", elsewhere,
                                                    "--templates-dir", Templates.Path().string()});
  EXPECT_EQ(failed.Status, 1);
  EXPECT_NE(failed.Err.find("\nException : Cannot open file"), std::string::npos) << failed.Err;
  // "Done" and its newline are the last five characters, so no "wrote" line follows a failure.
  EXPECT_EQ(failed.Err.substr(failed.Err.size() - 5), "Done\n");

  // The document alone on standard output.
  fs::remove(Output());
  // The copied templates lack t_modules.html by now, so this run leaves out --templates-dir and
  // uses the default ones. The earlier output was removed so that the check below can show that
  // "-" creates no file.
  auto piped = fixtures::RunProgram("patchscope", {"--info-dir", Info.Path().string(), "html", "-o", "-"});
  EXPECT_EQ(piped.Status, 0) << piped.Err;
  EXPECT_EQ(piped.Out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(piped.Err.find("wrote"), std::string::npos) << piped.Err;
  EXPECT_FALSE(fs::exists(Output()));
  // An empty name is refused with status 2, not taken as a request for the default place.
  auto unnamed = fixtures::RunProgram("patchscope", {"--info-dir", Info.Path().string(), "html", "-o", ""});
  EXPECT_EQ(unnamed.Status, 2);
  EXPECT_FALSE(fs::exists(Output()));
}

}  // namespace
}  // namespace ps
