// Library runs on several jobs: whatever their number, every command writes what one job writes,
// in the same order, and stops where one job stops.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/CommandPaths.h"
#include "app/DumpCommand.h"
#include "app/DuplicatesCommand.h"
#include "app/FindCommand.h"
#include "app/OrderedRun.h"
#include "app/SheetCommand.h"
#include "app/StatsCommand.h"
#include "support/FileFixtures.h"
#include "support/FixtureWriter.h"
#include "support/FolderDigest.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Everything a command writes, in the order written; it stops taking reports after a number of
// them or after the first message line, where asked to.
class TEventSink : public TMessageSink {
public:
  void ClearMessages() override { Events.push_back("clear"); }
  void AddMessage(const std::string& text) override { Events.push_back("held: " + text); }
  void ShowReport(const TStrings& lines) override { Events.push_back("shown: " + std::string(lines.Text())); }
  void WriteReport(std::string_view text) override {
    ++FReports;
    Events.push_back("report: " + std::string(text));
  }
  void WriteMessage(std::string_view line) override {
    ++FMessages;
    Events.push_back("line: " + std::string(line));
  }
  void AddNote(std::string_view line) override { Events.push_back("note: " + std::string(line)); }
  bool Stopped() const override {
    return (StopAfterReports > 0 && FReports >= StopAfterReports) || (StopAtMessage && FMessages > 0);
  }

  std::vector<std::string> Events;
  int StopAfterReports = 0;
  bool StopAtMessage = false;

private:
  int FReports = 0;
  int FMessages = 0;
};

// A folder nested deeper than a path may be long, which the folder search cannot open even as root.
class TTooDeepFolder {
public:
  explicit TTooDeepFolder(const fs::path& parent) : FParent(parent) {
    int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; fd >= 0 && level < kLevels; ++level) {
      ::mkdirat(fd, kName.c_str(), 0755);
      int next = ::openat(fd, kName.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(fd);
      fd = next;
    }
    if (fd >= 0) ::close(fd);
  }
  // The standard library's removal goes by whole paths, which are too long here.
  ~TTooDeepFolder() {
    int fd = ::open(FParent.c_str(), O_RDONLY | O_DIRECTORY);
    RemoveBelow(fd, kLevels);
    ::close(fd);
  }

private:
  static constexpr int kLevels = 24;
  inline static const std::string kName = std::string(200, 'd');

  static void RemoveBelow(int fd, int levels) {
    if (levels == 0) return;
    int child = ::openat(fd, kName.c_str(), O_RDONLY | O_DIRECTORY);
    if (child < 0) return;
    RemoveBelow(child, levels - 1);
    ::close(child);
    ::unlinkat(fd, kName.c_str(), AT_REMOVEDIR);
  }

  fs::path FParent;
};

// A library with every kind of file that makes a line of its own, repeated so that the runs go
// round their windows of files many times, with paths that hold nothing and a folder that cannot
// be read between the files.
class LibraryJobs : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<fixtures::Bytes> kinds = {
        fixtures::ExamplePatchFile(),
        fixtures::DamagedPatchFile(),
        fixtures::SlotPatchFile(2),
        fixtures::EmptyBodyFile(),
        fixtures::PatchFile("", 23, 0, fixtures::BrokenSlotRun()),
        fixtures::ExamplePerformanceFile(),
        fixtures::PerformanceFile({fixtures::SlotRun(0), fixtures::BrokenSlotRun(), fixtures::SlotRun(2), fixtures::SlotRun(3)}),
        // Claims to be a performance but holds three slots only.
        fixtures::PerformanceFile({fixtures::SlotRun(0), fixtures::SlotRun(1), fixtures::SlotRun(2)}),
    };
    fs::create_directories(Dir.Path() / "lib" / "many");
    fs::create_directories(Dir.Path() / "lib" / "nothing");
    fs::create_directories(Dir.Path() / "empty");
    for (size_t i = 0; i < 220; ++i) {
      std::string name = std::to_string(1000 + i) + (i % kinds.size() >= 5 ? ".prf2" : ".pch2");
      fixtures::WriteFile(Dir.File("lib/many/" + name), kinds[i % kinds.size()]);
    }
    for (size_t i = 0; i < kinds.size(); ++i)
      fixtures::WriteFile(Dir.File("lib/" + std::string(1, static_cast<char>('a' + i)) + ".pch2"), kinds[i]);
    fs::create_symlink(Dir.File("gone.pch2"), Dir.File("lib/dangling.pch2"));
    Deep.emplace(Dir.Path() / "lib");
    Paths = {Dir.File("lib"), Dir.File("empty"), Dir.File("missing.pch2"), Dir.File("lib/a.pch2"), Dir.File("lib")};
  }

  fixtures::TTempDir Dir;
  std::optional<TTooDeepFolder> Deep;
  std::vector<std::string> Paths;
};

struct TRunCase {
  std::string Name;
  // Runs the command with the jobs; out is a fresh folder for the files it writes.
  std::function<int(TKnowledgeFiles&, TMessageSink&, const std::vector<std::string>&, int jobs, const fs::path& out)> Run;
};

std::vector<TRunCase> RunCases() {
  auto dump = [](bool binary, bool slots, TReportFormat format) {
    return [=](TKnowledgeFiles& knowledge, TMessageSink& sink, const std::vector<std::string>& paths, int jobs,
               const fs::path&) {
      TDumpOptions options;
      options.Paths = paths;
      options.Binary = options.Knowledge = binary;
      options.Slots = slots;
      options.Format = format;
      options.Jobs = jobs;
      return TDumpCommand(knowledge, sink).Run(options);
    };
  };
  auto stats = [](TReportFormat format) {
    return [=](TKnowledgeFiles& knowledge, TMessageSink& sink, const std::vector<std::string>& paths, int jobs,
               const fs::path&) {
      TStatsOptions options{paths, format, jobs};
      return TStatsCommand(knowledge, sink).Run(options);
    };
  };
  auto sheet = [](TSheetFormat format) {
    return [=](TKnowledgeFiles& knowledge, TMessageSink& sink, const std::vector<std::string>& paths, int jobs,
               const fs::path& out) {
      TSheetOptions options{paths, out.string(), format, jobs};
      return TSheetCommand(knowledge, sink).Run(options);
    };
  };
  auto find = [](bool damaged, TReportFormat format) {
    return [=](TKnowledgeFiles& knowledge, TMessageSink& sink, const std::vector<std::string>& paths, int jobs,
               const fs::path&) {
      TFindOptions options;
      options.Paths = paths;
      options.MinModules = "1";
      options.Damaged = damaged;
      options.Format = format;
      options.Jobs = jobs;
      return TFindCommand(knowledge, sink).Run(options);
    };
  };
  auto duplicates = [](bool byContent) {
    return [=](TKnowledgeFiles& knowledge, TMessageSink& sink, const std::vector<std::string>& paths, int jobs,
               const fs::path&) {
      TDuplicatesOptions options{paths, byContent, TReportFormat::Text, jobs};
      return TDuplicatesCommand(knowledge, sink).Run(options);
    };
  };
  return {
      {"dump", dump(false, false, TReportFormat::Text)},
      {"dump --binary --knowledge --slots", dump(true, true, TReportFormat::Text)},
      {"dump --format json", dump(false, false, TReportFormat::Json)},
      {"stats", stats(TReportFormat::Text)},
      {"stats --format json", stats(TReportFormat::Json)},
      {"sheet", sheet(TSheetFormat::Html)},
      {"sheet --format svg", sheet(TSheetFormat::Svg)},
      {"find --min-modules 1", find(false, TReportFormat::Text)},
      {"find --damaged --format json", find(true, TReportFormat::Json)},
      {"duplicates", duplicates(false)},
      {"duplicates --content", duplicates(true)},
  };
}

struct TRunResult {
  int Status = -1;
  std::vector<std::string> Events;
  fixtures::TFolderDigest Written;
};

const TRunCase& CaseNamed(const std::string& name) {
  static const std::vector<TRunCase> cases = RunCases();
  return *std::find_if(cases.begin(), cases.end(), [&](const TRunCase& command) { return command.Name == name; });
}

// The command writes into preparedOut where one is given, which the caller has made ready and keeps;
// else into a fresh folder of its own.
TRunResult RunWith(const TRunCase& command, const std::vector<std::string>& paths, int jobs, TEventSink& sink,
                   const fs::path& preparedOut = {}) {
  fixtures::TTempDir out;
  TKnowledgeFiles knowledge(TCommandPaths::Installed().InfoDirectory);
  TRunResult result;
  // The same name for every run, as the messages name it.
  fs::path folder = preparedOut.empty() ? out.Path() / "out" : preparedOut;
  result.Status = command.Run(knowledge, sink, paths, jobs, folder);
  result.Events = sink.Events;
  result.Written = fixtures::FolderDigest(folder);
  for (std::string& event : result.Events)
    if (size_t at = event.find(folder.string()); at != std::string::npos) event.replace(at, folder.string().size(), "OUT");
  return result;
}

TRunResult RunWith(const TRunCase& command, const std::vector<std::string>& paths, int jobs) {
  TEventSink sink;
  return RunWith(command, paths, jobs, sink);
}

void ExpectSameRuns(const TRunResult& one, const TRunResult& many, const std::string& what) {
  EXPECT_EQ(many.Status, one.Status) << what;
  ASSERT_EQ(many.Events.size(), one.Events.size()) << what;
  for (size_t i = 0; i < one.Events.size(); ++i)
    ASSERT_EQ(many.Events[i], one.Events[i]) << what << ", event " << i;
  EXPECT_TRUE(many.Written == one.Written) << what << ": the files written differ";
}

TEST_F(LibraryJobs, EveryCommandWritesWhatOneJobWrites) {
  for (const TRunCase& command : RunCases()) {
    TRunResult one = RunWith(command, Paths, 1);
    // The library holds files that fail.
    EXPECT_NE(one.Status, 0) << command.Name;
    for (int jobs : {2, 3, 8}) ExpectSameRuns(one, RunWith(command, Paths, jobs), command.Name + " -j " + std::to_string(jobs));
  }
}

TEST_F(LibraryJobs, TheLibraryHoldsWhatTheRunsAreToKeepInOrder) {
  TRunResult one = RunWith(CaseNamed("dump --binary --knowledge --slots"), Paths, 1);
  auto has = [&](const std::string& start) {
    return std::any_of(one.Events.begin(), one.Events.end(), [&](const std::string& event) { return event.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("line: patchscope: cannot read folder " + Dir.File("lib/" + std::string(200, 'd'))));
  EXPECT_TRUE(has("line: patchscope: " + Dir.File("empty") + ": no *.pch2 or *.prf2 files found"));
  EXPECT_TRUE(has("line: patchscope: " + Dir.File("lib/dangling.pch2") + ": Could not parse patch: dangling symbolic link"));
  EXPECT_TRUE(has("line: patchscope: " + Dir.File("missing.pch2") + ": Could not parse patch: No such file or directory"));
  EXPECT_TRUE(has("line: patchscope: " + Dir.File("lib/g.pch2") + ": note: slot B: decoding stopped at"));
  EXPECT_TRUE(has("line: patchscope: " + Dir.File("lib/h.pch2") + ": note: not in the layout of a performance"));
  EXPECT_GT(one.Events.size(), 2u * TOrderedRun::EntriesFor(8));
}

TEST_F(LibraryJobs, ARunStopsWhereOneJobStops) {
  for (const TRunCase& command : RunCases()) {
    if (command.Name.rfind("dump", 0) != 0) continue;
    for (int stopAfter : {1, 7, 150}) {
      TEventSink oneSink;
      oneSink.StopAfterReports = stopAfter;
      TRunResult one = RunWith(command, Paths, 1, oneSink);
      EXPECT_EQ(one.Status, 1);
      for (int jobs : {2, 8}) {
        TEventSink manySink;
        manySink.StopAfterReports = stopAfter;
        ExpectSameRuns(one, RunWith(command, Paths, jobs, manySink),
                       command.Name + " stopped after " + std::to_string(stopAfter) + " -j " + std::to_string(jobs));
      }
    }
  }
}

// The jobs draw no more than the window ahead of the file that stopped the run.
TEST(LibraryJobsStop, TheJobsStopWithinTheWindow) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib");
  fixtures::WriteFile(dir.File("lib/0000.pch2"), fixtures::DamagedPatchFile());
  for (int i = 1; i <= 1000; ++i) fixtures::WriteFile(dir.File("lib/" + std::to_string(1000 + i) + ".pch2"), fixtures::ExamplePatchFile());
  const TRunCase& sheet = CaseNamed("sheet");
  for (int jobs : {1, 8}) {
    TEventSink sink;
    sink.StopAtMessage = true;
    TRunResult run = RunWith(sheet, {dir.File("lib")}, jobs, sink);
    EXPECT_EQ(run.Status, 1);
    size_t pages = run.Written.size() - run.Written.count("index.html");
    EXPECT_LT(pages, jobs == 1 ? 1 : TOrderedRun::EntriesFor(jobs)) << jobs;
  }
}

// A page that cannot be written ends the run where it comes, as with one job.
TEST_F(LibraryJobs, AFailedWriteEndsTheRunWhereItComes) {
  const TRunCase& sheet = CaseNamed("sheet");
  auto run = [&](int jobs) {
    TEventSink sink;
    fixtures::TTempDir out;
    fs::path folder = out.Path() / "out";
    fs::create_directories(folder / "lib" / "many" / "1100.pch2.html");
    TRunResult result = RunWith(sheet, Paths, jobs, sink, folder);
    EXPECT_FALSE(fs::exists(folder / "index.html")) << jobs;
    // Several jobs may have written pages of files after the failed one; what is compared is what
    // the runs report.
    result.Written.clear();
    return result;
  };
  TRunResult one = run(1);
  EXPECT_EQ(one.Status, 1);
  ASSERT_FALSE(one.Events.empty());
  EXPECT_EQ(one.Events.back(), "line: patchscope: cannot write OUT/lib/many/1100.pch2.html: not a regular file");
  for (int jobs : {2, 8}) ExpectSameRuns(one, run(jobs), "a failed write -j " + std::to_string(jobs));
}

// Of two pages that cannot be written, the first in file order ends the run, though with several
// jobs the later one mostly fails first: the pages before the first are written and flushed one by
// one, the later one's comes right after it, at the start of the next files taken together.
TEST(LibraryJobsFailure, TheEarlierOfTwoFailuresEndsTheRun) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib");
  for (int i = 0; i < 64; ++i) fixtures::WriteFile(dir.File("lib/" + std::to_string(1000 + i) + ".pch2"), fixtures::ExamplePatchFile());
  const TRunCase& sheet = CaseNamed("sheet");
  auto run = [&](int jobs) {
    TEventSink sink;
    fixtures::TTempDir out;
    fs::path folder = out.Path() / "out";
    for (const char* blocked : {"1015", "1016", "1040"}) fs::create_directories(folder / (std::string(blocked) + ".pch2.html"));
    TRunResult result = RunWith(sheet, {dir.File("lib")}, jobs, sink, folder);
    result.Written.clear();
    return result;
  };
  TRunResult one = run(1);
  ASSERT_FALSE(one.Events.empty());
  EXPECT_EQ(one.Events.back(), "line: patchscope: cannot write OUT/1015.pch2.html: not a regular file");
  for (int round = 0; round < 4; ++round) ExpectSameRuns(one, run(8), "two failed writes -j 8");
}

}  // namespace
}  // namespace ps
