// The info dump as the window and the command line run it: the report alone on success, the
// message lines otherwise.
#include <gtest/gtest.h>

#include "app/DumpCommand.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

const TStrings kKnowledgeLines = {"Reading module knowledge ... ", "Reading param knowledge ... ",
                                  "Creating paged knowledge ... "};

TStrings Plus(TStrings lines, const TStrings& more) {
  lines.Append(more);
  return lines;
}

class InfoDump : public testing::Test {
protected:
  std::string Write(const std::string& name, const fixtures::Bytes& bytes) {
    fixtures::WriteFile(Dir.File(name), bytes);
    return Dir.File(name);
  }
  void Run(const std::string& file, bool binary = false, bool knowledge = false, bool ignoreCrc = false) {
    Status = TDumpCommand(Knowledge, Sink).InfoDump(Opened, file, binary, knowledge, ignoreCrc);
  }

  fixtures::TTempDir Dir;
  TStringsSink Sink;
  TKnowledgeFiles Knowledge{"info"};
  TOpenedFile Opened;
  int Status = -1;
};

TEST_F(InfoDump, ShowsOnlyTheReportDecodedWithTheKnowledgeFiles) {
  std::string file = Write("example.pch2", fixtures::ExamplePatchFile());
  Run(file, false, true);
  ASSERT_TRUE(Sink.ShowsReport) << Sink.Lines.back();
  EXPECT_EQ(Status, 0);
  EXPECT_EQ(Sink.Lines[2], "  PatchName = " + file);
  EXPECT_NE(std::find(Sink.Lines.begin(), Sink.Lines.end(), "      MClkDiv"), Sink.Lines.end());
  EXPECT_NE(std::find(Sink.Lines.begin(), Sink.Lines.end(), "        Knowledge["), Sink.Lines.end());
  EXPECT_TRUE(Opened.File()->Patch->DecodeEnd().Complete());
  TStrings first = Sink.Lines;
  Run(file, false, true);
  EXPECT_EQ(Sink.Lines, first);
}

// A file whose only fault is its CRC, decoded as asked all the same: the report says so after the
// container lines, a note names the file, and the status stays 1. Other faults still fail.
TEST_F(InfoDump, AWrongCrcCanBeIgnored) {
  fixtures::Bytes bytes = fixtures::ExamplePatchFile();
  bytes.back() ^= 0x01;
  std::string file = Write("crc.pch2", bytes);
  Run(file);
  EXPECT_FALSE(Sink.ShowsReport);
  Run(file, false, false, true);
  EXPECT_EQ(Status, 1);
  ASSERT_TRUE(Sink.ShowsReport);
  uint16_t stored = static_cast<uint16_t>(bytes[bytes.size() - 2] << 8 | bytes.back());
  std::string mismatch = Format("CRC mismatch: stored 0x%.4x, computed 0x%.4x; decoded anyway", stored, stored ^ 1);
  EXPECT_EQ(Sink.Lines[5], "  " + mismatch);
  EXPECT_EQ(Sink.Lines[6], "  PatchDescription");
  EXPECT_EQ(Sink.Messages.back(), "patchscope: " + file + ": " + mismatch);
  // The rest of the report is that of the file with its CRC mended.
  TStrings ignored;
  for (size_t i = 0; i < Sink.Lines.size(); ++i)
    if (i != 5) ignored.push_back(Sink.Lines[i]);
  bytes.back() ^= 0x01;
  Run(Write("crc.pch2", bytes));
  EXPECT_EQ(ignored, Sink.Lines);
  // A body of three bytes has no room for a patch, whatever its CRC.
  Run(Write("short.pch2", fixtures::Bytes{'x', 0, 23, 0x12, 0x34}), false, false, true);
  EXPECT_EQ(Status, 1);
  EXPECT_FALSE(Sink.ShowsReport);
}

TEST_F(InfoDump, FailuresLeaveTheMessageLines) {
  Run(Write("example.pch2", fixtures::ExamplePatchFile()));
  ASSERT_TRUE(Opened.File()->Patch->ModuleListVA());
  Run("");
  EXPECT_EQ(Status, 1);
  EXPECT_FALSE(Sink.ShowsReport);
  EXPECT_EQ(Sink.Lines, Plus(kKnowledgeLines, {"Could not parse patch"}));
  // The modules of the earlier load referred into the knowledge table that was replaced.
  EXPECT_FALSE(Opened.File()->Patch->ModuleListVA());

  std::string unnamedCategory =
      Write("category.pch2", fixtures::PatchFile("", 23, 0, {fixtures::PatchDescriptionChunk(1, 0, 0, 0, 16)}));
  Run(unnamedCategory);
  EXPECT_FALSE(Sink.ShowsReport);
  EXPECT_EQ(Sink.Lines, Plus(kKnowledgeLines, {"Dumping patch ... ", "Exception : Range check error"}));
}

TEST(DumpCommand, PrintsTheReportOrTheMessages) {
  fixtures::TTempDir dir;
  fixtures::WriteFile(dir.File("good.pch2"), fixtures::ExamplePatchFile());
  fixtures::WriteFile(dir.File("bad.pch2"),
                      fixtures::PatchFile("", 23, 0, {fixtures::PatchDescriptionChunk(1, 0, 0, 0, 16)}));

  auto good = fixtures::RunProgram("patchscope", {"dump", "--binary", "--knowledge", dir.File("good.pch2")});
  EXPECT_EQ(good.Status, 0) << good.Err;
  EXPECT_TRUE(good.Err.empty());
  EXPECT_NE(good.Out.find("\n    TypeId     = $4A\n"), std::string::npos);
  EXPECT_NE(good.Out.find("\n        Knowledge[\n"), std::string::npos);

  auto bad = fixtures::RunProgram("patchscope", {"dump", dir.File("bad.pch2")});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_TRUE(bad.Out.empty());
  EXPECT_EQ(bad.Err,
            "Reading module knowledge ... \nReading param knowledge ... \nCreating paged knowledge ... \n"
            "Dumping patch ... \nException : Range check error\n");
}

// A decoding that stops before the CRC gets one note on standard error after its report, and the
// run still succeeds; a performance reported as a patch ends at its settings chunk as it should.
TEST(DumpCommand, ADecodingThatStopsEarlyIsNoted) {
  fixtures::TTempDir dir;
  std::string broken = dir.File("broken.pch2"), performance = dir.File("perf.prf2");
  fixtures::WriteFile(broken, fixtures::PatchFile("", 23, 0, fixtures::BrokenSlotRun()));
  fixtures::WriteFile(performance, fixtures::PerformanceFile({fixtures::SlotRun(0), fixtures::BrokenSlotRun(),
                                                              fixtures::SlotRun(2), fixtures::SlotRun(3)}));
  const std::string stopped = "decoding stopped at chunk 0x52 (byte 31): a record in it could not be read";
  const std::string slotStopped = "slot B: decoding stopped at chunk 0x52 (byte 219): a record in it could not be read";
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Err;
  };
  const TCase cases[] = {
      {{"dump", broken}, "patchscope: " + broken + ": note: " + stopped + "\n"},
      {{"dump", broken, broken}, "patchscope: " + broken + ": note: " + stopped + "\n" + "patchscope: " + broken +
                                     ": note: " + stopped + "\n"},
      {{"dump", performance}, ""},
      {{"dump", "--slots", performance}, "patchscope: " + performance + ": note: " + slotStopped + "\n"},
      {{"dump", "--format", "json", broken}, ""},
  };
  for (const TCase& c : cases) {
    auto run = fixtures::RunProgram("patchscope", c.Arguments);
    EXPECT_EQ(run.Status, 0) << c.Arguments[1];
    EXPECT_EQ(run.Err, c.Err) << c.Arguments[1];
    EXPECT_FALSE(run.Out.empty());
  }
}

}  // namespace
}  // namespace ps
