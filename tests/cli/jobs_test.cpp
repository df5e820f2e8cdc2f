// --jobs on the command line: a library run on many jobs writes what it writes on one, over the
// corpus and over damaged copies of it, and standard input read twice is read in turn.
#include <sched.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FixtureWriter.h"
#include "support/FolderDigest.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr int kTimeLimit = 300;

struct TJobsRun {
  fixtures::TProgramRun Run;
  fixtures::TFolderDigest Written;
};

// arguments holds OUT where a folder to write into goes; each run gets it empty, by the same name.
TJobsRun RunJobs(std::vector<std::string> arguments, const std::string& jobs, const fs::path& out,
                 const fixtures::TRunOptions& options = {}) {
  fs::remove_all(out);
  for (std::string& argument : arguments)
    if (argument == "OUT") argument = out.string();
  arguments.insert(arguments.begin() + 1, {"-j", jobs});
  TJobsRun run{fixtures::Patchscope(kTimeLimit, arguments, options), {}};
  run.Written = fixtures::FolderDigest(out);
  return run;
}

void ExpectSameAsOneJob(const std::vector<std::string>& arguments, const std::string& what, const fs::path& out,
                        const fixtures::TRunOptions& options = {}) {
  TJobsRun one = RunJobs(arguments, "1", out, options);
  ASSERT_NE(one.Run.Status, -2) << what;
  for (const char* jobs : {"8"}) {
    TJobsRun many = RunJobs(arguments, jobs, out, options);
    EXPECT_EQ(many.Run.Status, one.Run.Status) << what << " -j " << jobs;
    EXPECT_TRUE(many.Run.Out == one.Run.Out) << what << " -j " << jobs << ": standard output differs";
    EXPECT_EQ(many.Run.Err, one.Run.Err) << what << " -j " << jobs;
    EXPECT_TRUE(many.Written == one.Written) << what << " -j " << jobs << ": the files written differ";
  }
}

TEST(Jobs, TheCorpusGivesWhatOneJobGives) {
  fs::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  fixtures::TTempDir dir;
  auto damaged = fixtures::RunProgram("patchscope-make-damaged", {corpus.string(), dir.File("damaged")});
  ASSERT_EQ(damaged.Status, 0) << damaged.Err;
  // The reports with every option come to a gigabyte; the fixtures of the library tests have them.
  const std::vector<std::vector<std::string>> commands = {
      {"dump"}, {"dump", "--format", "json"}, {"stats"}, {"stats", "--format", "json"},
      {"find", "--stopped"}, {"duplicates", "--content"}};
  for (const std::string& library : {corpus.string(), dir.File("damaged")})
    for (std::vector<std::string> arguments : commands) {
      arguments.push_back(library);
      ExpectSameAsOneJob(arguments, arguments[0] + " " + arguments[1] + " ...", dir.Path() / "out");
    }
  ExpectSameAsOneJob({"sheet", "-o", "OUT", corpus.string()}, "sheet", dir.Path() / "out");
}

// A program started inherits the cores its parent may use.
TEST(Jobs, TheDefaultIsOneJobPerCoreTheProgramMayUse) {
  cpu_set_t mask, one;
  CPU_ZERO(&mask);
  ASSERT_EQ(::sched_getaffinity(0, sizeof mask, &mask), 0);
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &mask)) {
      CPU_SET(cpu, &one);
      break;
    }
  for (std::string command : {"dump", "stats", "sheet", "find", "duplicates"}) {
    auto all = fixtures::Patchscope(kTimeLimit, {command, "--help"});
    EXPECT_NE(all.Out.find("here " + std::to_string(CPU_COUNT(&mask)) + ")"), std::string::npos) << all.Out;
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    auto narrowed = fixtures::Patchscope(kTimeLimit, {command, "--help"});
    ::sched_setaffinity(0, sizeof mask, &mask);
    EXPECT_NE(narrowed.Out.find("-j,--jobs N"), std::string::npos) << narrowed.Out;
    EXPECT_NE(narrowed.Out.find("here 1)"), std::string::npos) << narrowed.Out;
  }
}

TEST(Jobs, StandardInputNamedTwiceIsReadInTurn) {
  fixtures::TTempDir dir;
  fixtures::WriteFile(dir.File("a.pch2"), fixtures::ExamplePatchFile());
  fixtures::TRunOptions fromFile;
  fromFile.Input = dir.File("a.pch2");
  ExpectSameAsOneJob({"dump", "-", dir.File("a.pch2"), "-", "-"}, "dump - - -", dir.Path() / "out", fromFile);
  auto run = fixtures::Patchscope(kTimeLimit, {"dump", "-j", "4", "-", "-"}, fromFile);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Out.rfind("Patch\n[\n  PatchName = -\n", 0), 0u) << run.Out.substr(0, 100);
  EXPECT_EQ(run.Err, "patchscope: -: Could not parse patch: the file has no body after its header\n");
}

}  // namespace
}  // namespace ps
