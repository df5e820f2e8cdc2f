// The sheet command on the command line: one page to a file or standard output, a library's
// pages mirrored into a folder with its index, the drawings alone as SVG.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/FileFixtures.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using fixtures::Occurrences;

namespace fs = std::filesystem;
using fixtures::ReadText;
using fixtures::RunProgram;

// Every test starts from a fresh folder with the same small library and runs the real program on
// it, judging it by exit status, output, messages and the files it leaves.
class SheetCommand : public ::testing::Test {
protected:
  // Three files that decode and one that doesn't, so a run over all of lib ends with status 1.
  // Tests that expect 0 name their files one by one or build a folder of their own. The blank and
  // the "#" in the second path are there for the encoding of links.
  void SetUp() override {
    fs::create_directories(Dir.Path() / "lib" / "sub dir");
    fixtures::WriteFile(Dir.File("lib/a.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("lib/sub dir/b#1.pch2"), fixtures::ExamplePatchFile());
    fixtures::WriteFile(Dir.File("lib/live.prf2"), fixtures::ExamplePerformanceFile());
    fixtures::WriteFile(Dir.File("lib/bad.pch2"), fixtures::DamagedPatchFile());
  }
  fixtures::TTempDir Dir;
};

TEST_F(SheetCommand, ALibraryIsMirroredIntoTheFolderWithItsIndex) {
  std::string out = Dir.File("out");
  auto run = RunProgram("patchscope", {"sheet", "-o", out, Dir.File("lib")});
  EXPECT_EQ(run.Status, 1) << run.Err;  // the damaged file
  // With a folder to write to, nothing goes to standard output; the closing line about the pages
  // is a message.
  EXPECT_EQ(run.Out, "");
  for (const char* page : {"a.pch2.html", "sub dir/b#1.pch2.html", "live.prf2.html"})
    EXPECT_EQ(ReadText(out + "/" + page).rfind("<!DOCTYPE html>", 0), 0u) << page;
  // A file that fails leaves no page behind, only its row in the index.
  EXPECT_FALSE(fs::exists(out + "/bad.pch2.html"));
  std::string index = ReadText(out + "/index.html");
  // Only rows with a page start with a link, so the three good files are counted and the failed
  // one is not.
  EXPECT_EQ(Occurrences(index, "<tr><td><a href="), 3u);
  // Links are URLs of the pages: blanks and # encoded.
  EXPECT_NE(index.find("<a href=\"sub%20dir/b%231.pch2.html\">sub dir/b#1.pch2</a>"), std::string::npos);
  EXPECT_NE(index.find("<tr class=\"failed\"><td>bad.pch2</td>"), std::string::npos);
  EXPECT_NE(index.find("CRC-16 of the body is"), std::string::npos);
  EXPECT_NE(index.find("4 files, 1 failed."), std::string::npos);
  // The failure is told once, though the file also appears in the index with its reason.
  EXPECT_EQ(Occurrences(run.Err, "Could not parse patch"), 1u) << run.Err;
  EXPECT_NE(run.Err.find("patchscope: wrote 3 pages and " + out + "/index.html\n"), std::string::npos) << run.Err;
}

TEST_F(SheetCommand, APerformanceRowShowsEverySlotSoTheFilterFindsWhatFindFinds) {
  // Slots of the categories Bass (3), Lead (8), Pad (10) and Lead, with 1 to 4 voices.
  std::vector<std::vector<fixtures::Bytes>> runs;
  for (uint8_t category : {3, 8, 10, 8}) {
    // The size is read before the push here and after it in the next line: the third slot is built
    // as SlotRun(2) and then described with 3 voices.
    runs.push_back(fixtures::SlotRun(static_cast<int>(runs.size())));
    // Only the first chunk of the run, the patch description, is replaced; it carries the voices
    // and the category the index is to show.
    runs.back()[0] = fixtures::PatchDescriptionChunk(static_cast<uint8_t>(runs.size()), 416, 0, 0, category);
  }
  // A folder apart from lib keeps the damaged file out of the run, so status 0 can be required.
  fs::create_directories(Dir.Path() / "slots");
  fixtures::WriteFile(Dir.File("slots/set.prf2"), fixtures::PerformanceFile(runs));
  fixtures::WriteFile(Dir.File("slots/a.pch2"), fixtures::ExamplePatchFile());
  auto run = RunProgram("patchscope", {"sheet", "-o", Dir.File("out"), Dir.File("slots")});
  ASSERT_EQ(run.Status, 0) << run.Err;
  std::string index = ReadText(Dir.File("out/index.html"));
  // The values stand in slot order and repeats are kept: Lead is there twice, so the second and
  // fourth voice counts still line up with their categories.
  EXPECT_NE(index.find(">set.prf2</a></td><td>performance</td><td>Bass / Lead / Pad / Lead</td><td class=\"n\">1 / 2 / "
                       "3 / 4</td>"),
            std::string::npos)
      << index;
  // A patch's row as before: its one category and voices.
  EXPECT_NE(index.find(">a.pch2</a></td><td>patch</td><td>Synth</td><td class=\"n\">1</td>"), std::string::npos);
  for (const char* category : {"Bass", "Lead", "Pad"}) {
    // Each category shown in the row must also lead the find command to this file, which is what
    // keeps a filter on the index and a search in agreement.
    auto find = RunProgram("patchscope", {"find", "--category", category, Dir.File("slots/set.prf2")});
    EXPECT_EQ(find.Status, 0) << category;
  }
}

TEST_F(SheetCommand, TheIndexTakesAnotherNameWhereIndexHtmlIsTaken) {
  std::string out = Dir.File("out");
  fs::create_directories(out);
  fixtures::WriteFile(out + "/index.html", fixtures::Bytes{'m', 'i', 'n', 'e'});
  // A user's own index.html stays; the index goes beside it, again on the next run.
  for (int round = 0; round < 2; ++round) {
    // In the second round index-1.html already exists, but as an index of the command's own, so it
    // is written again and no index-2.html appears.
    auto run = RunProgram("patchscope", {"sheet", "-o", out, Dir.File("lib/a.pch2"), Dir.File("lib/live.prf2")});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The whole error output is compared, so any further message fails the test, as would a change
    // in the order of these two.
    EXPECT_EQ(run.Err, "patchscope: index.html is taken; the index is index-1.html\n"
                       "patchscope: wrote 2 pages and " + out + "/index-1.html\n");
    EXPECT_EQ(ReadText(out + "/index.html"), "mine");
    EXPECT_NE(ReadText(out + "/index-1.html").find("<a href=\"live.prf2.html\">"), std::string::npos);
    EXPECT_FALSE(fs::exists(out + "/index-2.html"));
  }
  // The index of an earlier run is replaced.
  fs::remove(out + "/index.html");
  // Puts a generated index under the usual name. The next run must tell it from a user's file by
  // what it holds, since the name is the same as before.
  fs::rename(out + "/index-1.html", out + "/index.html");
  auto again = RunProgram("patchscope", {"sheet", "-o", out, Dir.File("lib/a.pch2")});
  EXPECT_EQ(again.Err, "patchscope: wrote 1 page and " + out + "/index.html\n");
  // The earlier index listed two files; a single row shows it was replaced, not added to.
  EXPECT_EQ(Occurrences(ReadText(out + "/index.html"), "<tr><td><a href="), 1u);
  // A page of the run named so: a file named "index".
  fs::copy_file(Dir.File("lib/a.pch2"), Dir.File("lib/index"));
  // The file "index" becomes the page index.html, so the index has to move aside even in a new
  // folder where no user's file stands.
  auto page = RunProgram("patchscope", {"sheet", "-o", Dir.File("pages"), Dir.File("lib/index"), Dir.File("lib/a.pch2")});
  EXPECT_EQ(page.Status, 0) << page.Err;
  EXPECT_NE(page.Err.find("the index is index-1.html"), std::string::npos) << page.Err;
  // The page keeps the name and the index gives way: index.html has no table of files, and
  // index-1.html links to it like any other page.
  EXPECT_EQ(ReadText(Dir.File("pages/index.html")).find("<table id=\"files\">"), std::string::npos);
  EXPECT_NE(ReadText(Dir.File("pages/index-1.html")).find("<a href=\"index.html\">index</a>"), std::string::npos);
}

TEST_F(SheetCommand, OneFileGoesToStandardOutputOrToTheFileNamed) {
  auto piped = RunProgram("patchscope", {"sheet", Dir.File("lib/a.pch2")});
  EXPECT_EQ(piped.Status, 0) << piped.Err;
  // Searching backwards from position 0 can match only at the very start, so this asks for the
  // prefix.
  EXPECT_EQ(piped.Out.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(Occurrences(piped.Out, "<rect class=\"box"), 3u);
  auto dash = RunProgram("patchscope", {"sheet", "-o", "-", Dir.File("lib/a.pch2")});
  // A dash and no -o at all must give the same bytes, and so must a named file below; the piped
  // page is the measure for both.
  EXPECT_EQ(dash.Out, piped.Out);
  auto named = RunProgram("patchscope", {"sheet", "-o", Dir.File("a.html"), Dir.File("lib/a.pch2")});
  EXPECT_EQ(named.Status, 0) << named.Err;
  EXPECT_EQ(ReadText(Dir.File("a.html")), piped.Out);
  auto failed = RunProgram("patchscope", {"sheet", Dir.File("lib/bad.pch2")});
  EXPECT_EQ(failed.Status, 1);
  // A caller that pipes the output gets nothing at all from a file that fails, not part of a page.
  EXPECT_EQ(failed.Out, "");
}

// A file whose only fault is its CRC, drawn as --ignore-crc asks: its page says so where it tells
// how far the decoding got, and so does its row of the index; the fault is still told by a message
// line and the exit status, of one page as of a folder.
TEST_F(SheetCommand, ACrcIgnoredIsSaidOnThePageAndInTheIndex) {
  fixtures::Bytes file = fixtures::ExamplePatchFile();
  // The CRC is the last two bytes, high byte first: 0x12 and 0x34 make 0x1234. It is read while
  // the file is still intact, when the stored value equals the computed one.
  int computed = file[file.size() - 2] << 8 | file.back();
  // Flips the lowest bit of the stored CRC and leaves the body alone, so 0x1234 becomes 0x1235
  // while the computed value stays. That is why the note below gives the stored value as computed
  // ^ 1.
  file.back() ^= 0x01;
  fs::create_directories(Dir.File("crc"));
  fixtures::WriteFile(Dir.File("crc/c.pch2"), file);
  char note[80];
  // Both numbers are padded to four digits, which makes the note 60 characters long whatever the
  // CRC, within the buffer of 80.
  std::snprintf(note, sizeof note, "CRC mismatch: stored 0x%.4x, computed 0x%.4x; decoded anyway", computed ^ 1, computed);
  const std::string onPage = "<dt>Decoding</dt><dd>complete; <span class=\"stopped crc\">" + std::string(note) + "</span></dd>";
  const std::string told = "patchscope: " + Dir.File("crc/c.pch2") + ": " + note + "\n";

  std::string out = Dir.File("out");
  auto folder = RunProgram("patchscope", {"sheet", "--ignore-crc", "-o", out, Dir.File("crc")});
  // The page is written, and the index counts 0 failed, but the status is still 1, so a script
  // can't miss the mismatch.
  EXPECT_EQ(folder.Status, 1) << folder.Err;
  EXPECT_NE(folder.Err.find(told), std::string::npos) << folder.Err;
  EXPECT_NE(folder.Err.find("patchscope: wrote 1 page and "), std::string::npos) << folder.Err;
  EXPECT_NE(ReadText(out + "/c.pch2.html").find(onPage), std::string::npos);
  std::string index = ReadText(out + "/index.html");
  // The index puts the note first and "complete" after it, the other way round from the page.
  EXPECT_NE(index.find("<td><span class=\"stopped\">" + std::string(note) + "</span>; complete</td></tr>"),
            std::string::npos);
  EXPECT_NE(index.find("1 file, 0 failed."), std::string::npos);

  auto one = RunProgram("patchscope", {"sheet", "--ignore-crc", Dir.File("crc/c.pch2")});
  EXPECT_EQ(one.Status, 1) << one.Err;
  EXPECT_NE(one.Out.find(onPage), std::string::npos);
  // Equality, not a search: a single page on standard output brings the CRC message and no line
  // about pages written.
  EXPECT_EQ(one.Err, told);

  // The same file without --ignore-crc, to show that the flag alone makes the difference: no page
  // is written.
  auto refused = RunProgram("patchscope", {"sheet", "-o", Dir.File("refused"), Dir.File("crc")});
  EXPECT_EQ(refused.Status, 1);
  EXPECT_FALSE(fs::exists(Dir.File("refused/c.pch2.html")));
}

TEST_F(SheetCommand, SvgGivesTheDrawingsAlone) {
  std::string out = Dir.File("svg");
  auto run = RunProgram("patchscope", {"sheet", "--format", "svg", "-o", out, Dir.File("lib/a.pch2"),
                                       Dir.File("lib/live.prf2")});
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::string va = ReadText(out + "/a.pch2.VA.svg");
  // Each drawing is a document of its own here, so it needs the XML declaration and the SVG
  // namespace.
  EXPECT_EQ(va.rfind("<?xml", 0), 0u);
  EXPECT_NE(va.find("<svg class=\"drawing\" xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_EQ(Occurrences(va, "<rect class=\"box"), 3u);
  // All three boxes of the example are in VA, so its FX area has no modules; its drawing is
  // written all the same.
  EXPECT_TRUE(fs::exists(out + "/a.pch2.FX.svg"));
  // A performance gives drawings for each slot, with the slot's letter between the file name and
  // the area.
  for (const char* slot : {"A", "B", "C", "D"})
    EXPECT_TRUE(fs::exists(out + "/live.prf2." + slot + ".VA.svg")) << slot;
  EXPECT_FALSE(fs::exists(out + "/index.html"));
}

TEST_F(SheetCommand, ALibraryNeedsAnOutputFolder) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"sheet", Dir.File("lib")}, {"sheet", "-o", "-", Dir.File("lib")},
        {"sheet", "--format", "svg", Dir.File("lib/a.pch2")}}) {
    // Three ways to go wrong: a folder without -o, a folder to standard output, and SVG without -o
    // even for one file, since one patch already gives two drawings.
    auto run = RunProgram("patchscope", arguments);
    // Status 2 marks a wrong command line, apart from the 1 of a file that fails.
    EXPECT_EQ(run.Status, 2);
    // One line break means one line of message, without the full help text after it.
    EXPECT_EQ(Occurrences(run.Err, "\n"), 1u) << run.Err;
  }
  auto format = RunProgram("patchscope", {"sheet", "--format", "pdf", Dir.File("lib")});
  EXPECT_EQ(format.Err, "patchscope: --format must be html or svg (try 'patchscope sheet --help')\n");
}

// The example's three modules have panels; the page draws them so, or as boxes without the panel
// file, which the run says once; a damaged panel file fails the run, naming the line.
TEST_F(SheetCommand, PanelsAreReadWithTheKnowledgeAndAMissingFileDrawsBoxes) {
  // Run without --info-dir, so the panel file is found and each of the three modules is drawn as a
  // panel.
  auto drawn = RunProgram("patchscope", {"sheet", Dir.File("lib/a.pch2")});
  EXPECT_EQ(drawn.Status, 0) << drawn.Err;
  EXPECT_EQ(Occurrences(drawn.Out, "<g class=\"module panel\""), 3u);

  fixtures::TTempDir info;
  // Copies the other tables but not panel_table.txt, so its absence is the only difference from
  // the run above.
  for (const char* name : {"module_table.txt", "param_table.txt", "display_table.txt", "display_tables.txt"})
    fs::copy_file(fs::path("info") / name, info.Path() / name);
  auto boxes = RunProgram("patchscope", {"--info-dir", info.Path().string(), "sheet", "-o", Dir.File("boxes"),
                                         Dir.File("lib/a.pch2"), Dir.File("lib/live.prf2")});
  EXPECT_EQ(boxes.Status, 0) << boxes.Err;
  // Two files are drawn in this run, yet the message about the panel file must come once, not once
  // a file.
  EXPECT_EQ(Occurrences(boxes.Err, "patchscope: no panel file " + info.File("panel_table.txt") +
                                       ": modules are drawn as boxes\n"),
            1u)
      << boxes.Err;
  std::string page = ReadText(Dir.File("boxes/a.pch2.html"));
  // The closing quote right after "module" matters: it matches the plain groups and not those of
  // class "module panel".
  EXPECT_EQ(Occurrences(page, "<g class=\"module\" data-area=\"VA\""), 3u);
  EXPECT_EQ(page.find("module panel"), std::string::npos);

  // The first three lines are accepted and the fourth begins with an item that isn't known, hence
  // [4,1], line and column, in the message below.
  std::string faulty = "module-width 255\nrow-height 15\nmodule 7 OscB 255 30\nknobs 1 2 small p0\nend\n";
  fixtures::WriteFile(info.File("panel_table.txt"), fixtures::Bytes(faulty.begin(), faulty.end()));
  auto damaged = RunProgram("patchscope", {"--info-dir", info.Path().string(), "sheet", Dir.File("lib/a.pch2")});
  // A panel file that is there but can't be read ends the run without a page, whereas a missing
  // one only changes how modules are drawn.
  EXPECT_EQ(damaged.Status, 1);
  EXPECT_EQ(damaged.Out, "");
  EXPECT_NE(damaged.Err.find("Exception : Error at or near [4,1] : Unknown item 'knobs' {file '" +
                             info.File("panel_table.txt") + "'}"),
            std::string::npos)
      << damaged.Err;
}

}  // namespace
}  // namespace ps
