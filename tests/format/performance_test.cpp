/*
 * Writes performance files into a temporary directory, runs the patchscope program on them and
 * checks its text and JSON output. The main yardstick is the program itself: what it reports for a
 * slot must equal what it reports for a patch file holding the same chunks, once indentation and
 * file name are evened out. Files in another layout must give the plain report and a note that
 * names the first rule they break. The last test applies the slot counts to a sample of real files
 * and is skipped where there is no corpus.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/FileFixtures.h"
#include "support/json/JsonSchema.h"
#include "format/BatchFiles.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

std::string Indented(const std::string& text, const std::string& indent) {
  std::istringstream stream(text);
  std::string result;
  // A last line without a line end gains one here, and an empty text stays empty.
  for (std::string line; std::getline(stream, line);) result += indent + line + "\n";
  return result;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, since it would then be found at
  // each position without end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The block of a report between "  TITLE\n  [\n" and "  ] // TITLE\n".
std::string Block(const std::string& report, const std::string& title) {
  std::string open = "  " + title + "\n  [\n", close = "  ] // " + title + "\n";
  size_t start = report.find(open), end = report.find(close);
  // The returned text cannot equal a real report, so a missing block fails the comparison and
  // names its title.
  if (start == std::string::npos || end == std::string::npos) return "<no block " + title + ">";
  return report.substr(start + open.size(), end - start - open.size());
}

class PerformanceFiles : public ::testing::Test {
protected:
  std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
    fixtures::WriteFile(Dir.File(name), bytes);
    return Dir.File(name);
  }
  // The test framework makes a new fixture object for each test, so files are shared only within
  // one test, where slot.pch2 is written anew for each slot.
  fixtures::TTempDir Dir;
};

TEST_F(PerformanceFiles, EverySlotIsReportedAsThePatchItHolds) {
  std::string performance = Write("four.prf2", fixtures::ExamplePerformanceFile());
  auto run = RunProgram("patchscope", {"dump", "--slots", performance});
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Err.empty()) << run.Err;
  // A search backwards from position 0 can match only at the very start, so this checks the
  // beginning of the output.
  EXPECT_EQ(run.Out.rfind("Performance\n[\n  PatchName = " + performance + "\n  Version   = 23\n  PatchType = performance\n"
                          "  PerformanceSettings\n  [\n    // 0000 : ",
                          0),
            0u)
      << run.Out;
  EXPECT_NE(run.Out.find("    TypeId     = $11\n    DataLength = 20\n"), std::string::npos);
  EXPECT_NE(run.Out.find("  GlobalKnobAssignments\n  [\n    // 0000 :  #01011111 #00000000 #00000011 #00000001"
                         "  #00000010 #00000011\n    TypeId     = $5F\n"),
            std::string::npos);
  // The closing line is 17 characters long with its line end: 5 for the bracket and slashes, 11
  // for the name and 1 for the line end.
  EXPECT_EQ(run.Out.substr(run.Out.size() - 17), "] // Performance\n");

  // With the raw bits too: the slots' chunks start at any byte of the file's body, and their copies
  // must hold the same bits as those of the patch alone.
  for (const std::vector<std::string>& options : {std::vector<std::string>{}, {"--binary", "--knowledge"}}) {
    std::vector<std::string> arguments = {"dump", "--slots"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(performance);
    auto slots = RunProgram("patchscope", arguments);
    for (int slot = 0; slot < 4; ++slot) {
      std::string title = std::string("Slot ") + static_cast<char>('A' + slot);
      std::string alone = Write("slot.pch2", fixtures::SlotPatchFile(slot));
      std::vector<std::string> single = {"dump"};
      single.insert(single.end(), options.begin(), options.end());
      single.push_back(alone);
      auto report = RunProgram("patchscope", single);
      ASSERT_EQ(report.Status, 0) << report.Err;
      // A slot's chunks sit two levels inside the performance, hence four spaces. Its PatchName
      // line shows the performance file, so the path of the single patch is swapped for that one
      // before comparing.
      EXPECT_EQ(Block(slots.Out, title), Indented(Replaced(report.Out, alone, performance), "    "))
          << title << " " << options.size();
    }
  }
}

TEST_F(PerformanceFiles, SlotsAreInTheJsonDocumentAsTheirPatchesAlone) {
  std::string performance = Write("four.prf2", fixtures::PerformanceFile({fixtures::SlotRun(0), fixtures::BrokenSlotRun(),
                                                                           fixtures::SlotRun(2), fixtures::SlotRun(3)}));
  auto run = RunProgram("patchscope", {"dump", "--format", "json", performance});
  ASSERT_EQ(run.Status, 0) << run.Err;
  TJson document = TJson::parse(run.Out);
  // The file's own patch stops at the settings chunk, which no patch slot takes.
  EXPECT_EQ(document["patch"]["decoding"]["stop"], "unknownChunk");
  // Index 0 is the settings chunk, the first in the file.
  EXPECT_EQ(document["patch"]["decoding"]["chunkIndex"], 0);
  const TJson& slots = document["performance"]["slots"];
  ASSERT_EQ(slots.size(), 4u);
  for (int slot : {0, 2, 3}) {
    auto alone = RunProgram("patchscope", {"dump", "--format", "json", Write("slot.pch2", fixtures::SlotPatchFile(slot))});
    EXPECT_EQ(slots[slot]["slot"], std::string(1, static_cast<char>('A' + slot)));
    // Only the patch member is compared, because the rest of the two documents describes two
    // different files.
    EXPECT_EQ(slots[slot]["patch"], TJson::parse(alone.Out)["patch"]) << slot;
  }
  // Slot B's cable list fails; its stop is found among the file's chunks: settings, slot A's six
  // chunks, then slot B's description, module list and cable list.
  const TJson& broken = slots[1]["patch"]["decoding"];
  EXPECT_EQ(broken["stop"], "chunkFailed");
  // Counting from 0, the settings are chunk 0, slot A takes 1 to 6 and slot B's description and
  // module list are 7 and 8, which leaves 9 for the cable list. The test ends here on another
  // value, as the checks below rely on entry 9.
  ASSERT_EQ(broken["chunkIndex"], 9);
  EXPECT_EQ(document["chunks"][9]["type"], 0x52);
  // The offset is taken from the document's own chunk list, so the two places must agree and no
  // byte position is fixed in the test.
  EXPECT_EQ(broken["reason"], "chunk $52 at byte " + std::to_string(document["chunks"][9]["offset"].get<int>()) +
                                  " could not be read");
  EXPECT_EQ(document["performance"]["settings"]["type"], 0x11);
  EXPECT_EQ(document["performance"]["globalKnobAssignments"]["hex"], "010203");
}

TEST_F(PerformanceFiles, OtherLayoutsFallBackToThePlainReportWithANote) {
  auto run = [](int slot) { return fixtures::SlotRun(slot); };
  std::vector<fixtures::Bytes> withoutTextPad = run(1);
  // The text pad is the last chunk of a run, so removing the last one gives a slot without its
  // end.
  withoutTextPad.pop_back();
  struct TCase {
    std::string Name;
    fixtures::Bytes File;
    std::string Note;
  };
  // Each file breaks one rule of the layout. With three runs the knob assignments stand where slot
  // D should begin; with five, a description stands where they should be. In cut.pch2 the settings
  // chunk takes four bytes, one for the type, two for the length and one of data, and it starts at
  // byte 2 of the body, so the chunk that claims 500 bytes is at byte 6.
  std::vector<TCase> cases = {
      {"patch.prf2", fixtures::ExamplePatchFile(), "the first chunk is not the performance settings chunk $11"},
      {"three.prf2", fixtures::PerformanceFile({run(0), run(1), run(2)}),
       "slot D does not start with a patch description chunk $21"},
      {"five.prf2", fixtures::PerformanceFile({run(0), run(1), run(2), run(3), run(0)}),
       "the four slots are not followed by the global knob assignments chunk $5F"},
      {"short.prf2", fixtures::PerformanceFile({run(0), withoutTextPad, run(2), run(3)}),
       "slot B does not end with a text pad chunk $6F"},
      // Named as a patch but with patch type 1: a performance all the same.
      {"cut.pch2",
       fixtures::PatchFile("", 23, 1, {fixtures::Chunk(0x11, {1}), fixtures::ChunkWithLength(0x21, 500, {0})}),
       "chunk $21 at byte 6 runs past the end of the body"},
  };
  for (const TCase& c : cases) {
    std::string file = Write(c.Name, c.File);
    auto slots = RunProgram("patchscope", {"dump", "--slots", file});
    auto plain = RunProgram("patchscope", {"dump", file});
    EXPECT_EQ(slots.Status, 0) << c.Name;
    // Asking for slots must not change the output at all here; the difference is only the note on
    // the error stream.
    EXPECT_EQ(slots.Out, plain.Out) << c.Name;
    EXPECT_EQ(slots.Err, "patchscope: " + file + ": note: not in the layout of a performance (" + c.Note +
                             "); the plain report follows\n")
        << c.Name;
    // The JSON document looks for slots without being asked, so the option is left out. Its note
    // has a colon where the command line uses brackets.
    auto json = TJson::parse(RunProgram("patchscope", {"dump", "--format", "json", file}).Out);
    EXPECT_TRUE(json["performance"].is_null()) << c.Name;
    EXPECT_EQ(json["notes"], TJson::array({"not in the layout of a performance: " + c.Note})) << c.Name;
  }
  // A patch file that does not claim to be a performance gets no note.
  auto patch = RunProgram("patchscope", {"dump", "--slots", Write("patch.pch2", fixtures::ExamplePatchFile())});
  EXPECT_TRUE(patch.Err.empty()) << patch.Err;
}

TEST(CorpusPerformances, EveryFileInTheLayoutReportsFourWholeSlots) {
  std::filesystem::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  std::vector<std::string> all;
  for (const auto& entry : std::filesystem::directory_iterator(corpus))
    if (IsPerformanceFileName(entry.path().filename().string())) all.push_back(entry.path().string());
  // A directory is listed in no fixed order; sorting makes the sample the same on each run.
  std::sort(all.begin(), all.end());
  ASSERT_GT(all.size(), 500u);
  // Every twelfth file keeps the reports to a few dozen megabytes; the one with a patch's layout
  // is among them.
  std::vector<std::string> performances;
  // Takes files 0, 12, 24 and so on: 501 files would give 42.
  for (size_t i = 0; i < all.size(); i += 12) performances.push_back(all[i]);
  // The checks below count on exactly this file giving a note, so it is added when the sampling
  // misses it.
  std::string patchLayout = (corpus / "1751.prf2").string();
  if (std::find(performances.begin(), performances.end(), patchLayout) == performances.end())
    performances.push_back(patchLayout);

  std::vector<std::string> arguments = {"dump", "--slots"};
  arguments.insert(arguments.end(), performances.begin(), performances.end());
  auto run = RunProgram("patchscope", arguments);
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The one performance file with a patch's layout is reported plainly.
  EXPECT_EQ(run.Err, "patchscope: " + patchLayout +
                         ": note: not in the layout of a performance (the first chunk is not the performance "
                         "settings chunk $11); the plain report follows\n");
  size_t reports = 0, slots = 0, plain = 0;
  std::istringstream stream(run.Out);
  for (std::string line; std::getline(stream, line);) {
    // Whole lines are compared, so closing lines such as "] // Performance" are not counted. The
    // slot lines are matched by their start because the letter differs.
    if (line == "Performance") ++reports;
    if (line == "Patch") ++plain;
    if (line.rfind("  Slot ", 0) == 0) ++slots;
  }
  // One file less than was passed, since the one with a patch's layout is counted as plain.
  EXPECT_EQ(reports, performances.size() - 1);
  EXPECT_EQ(plain, 1u);
  EXPECT_EQ(slots, 4 * reports);
}

}  // namespace
}  // namespace ps
