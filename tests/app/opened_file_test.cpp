// The info dump into an opened file, as the window runs it: one decoding with the slots of a
// performance, the same report and messages as the plain info dump, and the line where each
// module's block starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/DumpCommand.h"
#include "app/OpenedFile.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"
#include "support/TwoAreaPatch.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Only leading blanks go; trailing ones stay. An empty or all-blank line gives npos, which substr
// would reject by throwing, so it becomes an empty view instead. The view points into the caller's
// string and must not outlive it.
std::string_view Trimmed(std::string_view line) {
  size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// Each test gets its own folder and its own knowledge object. The path info is relative, so the
// tests depend on the working directory they are started in.
class OpenedFile : public testing::Test {
protected:
  // Returns the full path, so a table row can write its file and name it in one expression.
  std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
    fixtures::WriteFile(Dir.File(name), bytes);
    return Dir.File(name);
  }

  fixtures::TTempDir Dir;
  TKnowledgeFiles Knowledge{"info"};
};

// The info dump as it was before the window decoded with slots: the report of the file decoded as a
// patch alone.
int PlainInfoDump(TKnowledgeFiles& knowledge, TMessageSink& sink, const std::string& fileName, bool withBinary,
                  bool withKnowledge) {
  sink.ClearMessages();
  try {
    // Loading stands inside the try, so tables that can't be read end as an "Exception : " message
    // and status 1, just as an exception from the decoding does.
    knowledge.Load(sink);
    TPatch patch;
    TFileDecoder decoder(patch, knowledge.ModuleTable());
    const TDecodedFile& file = decoder.Decode({fileName}, false);
    // A failed decoding is no exception: it leaves a message, a note with the reason and status 1,
    // and no report is shown.
    if (!file.Result) {
      sink.AddMessage("Could not parse patch");
      sink.AddNote("patchscope: " + fileName + ": " + file.Result.Reason);
      return 1;
    }
    sink.AddMessage("Dumping patch ... ");
    TStrings lines;
    patch.Dump(lines, 0, withBinary, withKnowledge);
    sink.ShowReport(lines);
    return 0;
  } catch (const std::exception& error) {
    sink.AddMessage(std::string("Exception : ") + error.what());
    return 1;
  }
}

TEST_F(OpenedFile, TheInfoDumpShowsWhatThePlainInfoDumpShows) {
  const struct {
    std::string File;
    bool Loads;
  } rows[] = {
      {Write("example.pch2", fixtures::ExamplePatchFile()), true},
      {Write("example.prf2", fixtures::ExamplePerformanceFile()), true},
      {Write("areas.pch2", fixtures::TwoAreaPatchFile()), true},
      {Write("damaged.pch2", fixtures::DamagedPatchFile()), false},
      {Write("category.pch2", fixtures::PatchFile("", 23, 0, {fixtures::PatchDescriptionChunk(1, 0, 0, 0, 16)})), true},
      {"", false},
  };
  // One opened file serves every row and both option settings, so anything left over from the file
  // before would show up as a difference.
  TOpenedFile opened;
  for (const auto& row : rows)
    for (bool options : {false, true}) {
      // Fresh sinks on each pass, so lines, messages and ShowsReport come from this one dump.
      TStringsSink plain, window;
      int plainStatus = PlainInfoDump(Knowledge, plain, row.File, options, options);
      int windowStatus = TDumpCommand(Knowledge, window).InfoDump(opened, row.File, options, options);
      EXPECT_EQ(windowStatus, plainStatus) << row.File;
      EXPECT_EQ(window.Lines, plain.Lines) << row.File;
      EXPECT_EQ(window.ShowsReport, plain.ShowsReport) << row.File;
      EXPECT_EQ(window.Messages, plain.Messages) << row.File;
      // Even the damaged file and the empty name must leave a decoded file behind, one whose
      // Result is false. The assertion stops the test before the next line dereferences null.
      ASSERT_NE(opened.File(), nullptr) << row.File;
      EXPECT_EQ(bool(opened.File()->Result), row.Loads) << row.File;
      EXPECT_EQ(opened.Knowledge(), Knowledge.Snapshot());
    }
  // The performance was decoded once, with its slots, for the views beside its report.
  TStringsSink sink;
  // The loop ended on the empty name, so the performance, rows[1], has to be opened again before
  // its slots can be looked at.
  TDumpCommand(Knowledge, sink).InfoDump(opened, rows[1].File, false, false);
  ASSERT_NE(opened.File()->Performance, nullptr);
  EXPECT_EQ(opened.File()->Performance->Slots[3]->ModuleListVA()->ModuleCount, 1);
  EXPECT_EQ(opened.Report(), sink.Lines);
}

// Decoding with the slots leaves the report of the file as a patch as it is, for every file.
TEST_F(OpenedFile, EveryCorpusReportIsThatOfTheDecodingWithoutSlots) {
  fs::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  TStringsSink sink;
  // No dump command runs here to load the tables, so this must come before the module table and
  // the snapshot are taken.
  Knowledge.Load(sink);
  TOpenedFile opened;
  TPatch patch;
  TFileDecoder decoder(patch, Knowledge.ModuleTable());
  TStrings lines;
  int performances = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(corpus)) {
    std::string file = entry.path().string();
    // Files that don't decode pass through Open too, before the next line skips them for want of a
    // report to compare.
    const TDecodedFile& withSlots = opened.Open(Knowledge.Snapshot(), file);
    if (!decoder.Decode({file}, false).Result) continue;
    if (withSlots.Performance != nullptr) ++performances;
    patch.Dump(lines, 0, true, true);
    EXPECT_EQ(opened.Dump(true, true), lines) << file;
  }
  // Without a performance in the corpus no slots would be decoded, and the comparison above would
  // prove nothing.
  EXPECT_GT(performances, 0);
}

TEST_F(OpenedFile, EveryModuleBlockStartsAtItsModule) {
  std::string file = Write("areas.pch2", fixtures::TwoAreaPatchFile());
  TStringsSink sink;
  TOpenedFile opened;
  for (bool options : {false, true}) {
    ASSERT_EQ(TDumpCommand(Knowledge, sink).InfoDump(opened, file, options, options), 0);
    const TStrings& report = opened.Report();
    const TPatch& patch = *opened.File()->Patch;
    std::set<int> lines;
    for (int location : kAreasInReportOrder)
      for (const auto& module : patch.Area(location).Modules()) {
        // The lookup goes by the module's address, not its index, because the same index occurs in
        // both areas.
        int line = opened.ModuleBlockLine(module.get());
        ASSERT_GE(line, 0);
        // The set merges equal lines, so its size of 4 at the end proves that no two modules share
        // a block.
        lines.insert(line);
        std::string name(report[static_cast<size_t>(line)]);
        EXPECT_EQ(Trimmed(report[static_cast<size_t>(line) + 1]), "[");
        // Its fields before the block's end, in the list of its area.
        size_t end = static_cast<size_t>(line) + 2;
        while (Trimmed(report[end]) != "] // " + std::string(Trimmed(name))) ++end;
        // Compares whole trimmed lines between the name and the block's end, so an index of 1 is
        // not satisfied by a line that says 10.
        auto has = [&](const std::string& text) {
          for (size_t i = static_cast<size_t>(line); i < end; ++i)
            if (Trimmed(report[i]) == text) return true;
          return false;
        };
        EXPECT_TRUE(has("ModuleIndex = " + std::to_string(module->ModuleIndex))) << name;
        EXPECT_TRUE(has("Col         = " + std::to_string(module->Col))) << name;
        // Walks up to the nearest Location line above the block, which tells the area whose list
        // holds the module.
        int area = line;
        while (!Trimmed(report[static_cast<size_t>(area)]).starts_with("Location    = ")) --area;
        EXPECT_EQ(Trimmed(report[static_cast<size_t>(area)]), location == TPatchArea::kVA ? "Location    = VA"
                                                                                          : "Location    = FX");
      }
    EXPECT_EQ(lines.size(), 4u) << "a block of its own for each module, the index repeated too";
  }
  const TModule* module = opened.File()->Patch->Area(TPatchArea::kFX).Module(2);
  ASSERT_GE(opened.ModuleBlockLine(module), 0);
  opened.Close();
  // After Close the pointer is only a key to look up; the test must not read through it any more.
  // A closed file has no block for it, and null has none either.
  EXPECT_EQ(opened.ModuleBlockLine(module), -1);
  EXPECT_EQ(opened.ModuleBlockLine(nullptr), -1);
}

}  // namespace
}  // namespace ps
