// Crafted inputs, each beside the outcome it must have (tests/regressions/README.md): the load
// status, where decoding stopped, the note the command line writes about it and the exit status of
// a dump. Every loaded input must also dump with every combination of options; the sanitizer build
// of the tests checks that for undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "common/AppEnvironment.h"
#include "common/Errors.h"
#include "format/BatchFiles.h"
#include "format/FileDecoder.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "support/FixtureWriter.h"
#include "support/RegressionFiles.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = "tests/regressions";
constexpr const char* kExpectationExtension = ".expected";

struct TExpectation {
  std::string Status;
  std::string Stop;
  std::string Note;
  int Exit = -1;
};

// One input to check: a file of the folder with the text of its expectation file, or a row of the
// table of outcomes no file of the folder can show.
struct TCase {
  std::string Path;
  std::string Expectation;
};

const char* LoadStatusName(TLoadStatus status) {
  switch (status) {
    case TLoadStatus::Loaded: return "loaded";
    case TLoadStatus::Missing: return "missing";
    case TLoadStatus::NotRegularFile: return "notRegularFile";
    case TLoadStatus::TooLarge: return "tooLarge";
    case TLoadStatus::Unreadable: return "unreadable";
    case TLoadStatus::BadCrc: return "badCrc";
    case TLoadStatus::TooShort: return "tooShort";
  }
  return "?";
}

// The four keys, each once; the failure names the line that is wrong.
::testing::AssertionResult ParseExpectation(const std::string& text, TExpectation& expectation) {
  std::map<std::string, std::string> values;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(": ");
    std::string key = line.substr(0, colon);
    bool known = key == "status" || key == "stop" || key == "note" || key == "exit";
    if (colon == std::string::npos || !known || !values.emplace(key, line.substr(colon + 2)).second)
      return ::testing::AssertionFailure() << "not a line of its own known key: " << line;
  }
  if (values.size() != 4) return ::testing::AssertionFailure() << "not every key of status, stop, note and exit";
  const std::string& exit = values["exit"];
  if (exit.empty() || exit.find_first_not_of("0123456789") != std::string::npos)
    return ::testing::AssertionFailure() << "exit is no number: " << exit;
  expectation = {values["status"], values["stop"], values["note"], std::stoi(exit)};
  return ::testing::AssertionSuccess();
}

// The inputs of the folder with their expectations. An input without its expectation, an
// expectation without its input, and any other file but the README fail.
std::vector<TCase> FolderCases() {
  std::map<std::string, std::string> inputs;  // by stem
  std::set<std::string> expectations;
  for (const auto& entry : fs::directory_iterator(kFolder)) {
    std::string name = entry.path().filename().string(), stem = entry.path().stem().string();
    if (name == "README.md") continue;
    if (entry.is_regular_file() && entry.path().extension() == kExpectationExtension)
      expectations.insert(stem);
    else if (!entry.is_regular_file() || !IsPatchFileName(name))
      ADD_FAILURE() << name << " is neither an input nor an expectation";
    else if (!inputs.emplace(stem, entry.path().string()).second)
      ADD_FAILURE() << "two inputs share the expectation of " << stem;
  }
  for (const std::string& stem : expectations)
    if (!inputs.count(stem)) ADD_FAILURE() << stem << kExpectationExtension << " has no input";
  std::vector<TCase> cases;
  for (const auto& [stem, path] : inputs) {
    if (!expectations.count(stem)) {
      ADD_FAILURE() << path << " has no " << stem << kExpectationExtension;
      continue;
    }
    cases.push_back({path, fixtures::ReadText((kFolder / (stem + kExpectationExtension)).string())});
  }
  return cases;
}

// A sound patch made as large as the size limit by its header alone.
fixtures::Bytes TooLargeFile() {
  size_t rest = fixtures::PatchFile("", 23, 0, {}).size();
  return fixtures::PatchFile(std::string(TAbstractPatch::kSizeLimit - rest, 'x'), 23, 0, {});
}

// The expectation of a file that does not load.
std::string FailedLoad(const std::string& status) {
  return "status: " + status + "\nstop: notDecoded\nnote: none\nexit: 1\n";
}

// The outcomes that no file of the folder can show, made in dir.
std::vector<TCase> OwnCases(const fixtures::TTempDir& dir) {
  fixtures::WriteFile(dir.File("too-large.pch2"), TooLargeFile());
  fixtures::WriteFile(dir.File("plain.pch2"), fixtures::PatchFile("", 23, 0, {}));
  return {{dir.File("too-large.pch2"), FailedLoad("tooLarge")},
          {dir.File("missing.pch2"), FailedLoad("missing")},
          {"/dev/null", FailedLoad("notRegularFile")},
          {dir.File("plain.pch2") + "/inner.pch2", FailedLoad("unreadable")}};
}

// Every combination of the options, in the process, as the dump command makes the report.
void DumpsWithEveryOption(const TDecodedFile& file) {
  bool performance = file.Performance != nullptr;
  const TPatchData& data = performance ? static_cast<const TPatchData&>(*file.Performance) : *file.Patch;
  std::string title = performance ? "Performance" : "Patch";
  for (bool withBinary : {false, true}) {
    for (bool withKnowledge : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "binary " << withBinary << ", knowledge " << withKnowledge);
      TStrings lines;
      try {
        data.Dump(lines, 0, withBinary, withKnowledge);
      } catch (const ERangeError&) {
        continue;  // a value without a name ends a dump; that is reported, not a fault
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the dump raised " << error.what();
        continue;
      }
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), title);
      EXPECT_EQ(lines.back(), "] // " + title);
    }
  }
}

// What the program makes of the input, in the process and on the command line.
void CheckOutcome(TFileDecoder& decoder, const std::string& path, const TExpectation& expected) {
  const TDecodedFile& file = decoder.Decode({path}, true);
  EXPECT_EQ(LoadStatusName(file.Result.Status), expected.Status);
  int slot;
  EXPECT_EQ(DecodeStopName(EffectiveEnd(file, slot).Stop), expected.Stop);
  std::string note = file.Result ? StopNote(file) : "";
  EXPECT_EQ(note.empty() ? "none" : note, expected.Note);
  if (file.Result) DumpsWithEveryOption(file);

  EXPECT_EQ(fixtures::Patchscope(20, {"dump", path}).Status, expected.Exit);
  std::string err = fixtures::Patchscope(20, {"dump", "--slots", path}).Err;
  if (expected.Note == "none")
    EXPECT_EQ(fixtures::Occurrences(err, ": note: "), 0u) << err;
  else
    EXPECT_EQ(fixtures::Occurrences(err, "patchscope: " + path + ": note: " + expected.Note + "\n"), 1u) << err;
}

TEST(Regressions, EveryInputHasItsExpectedOutcome) {
  TModuleKnowledgeTable knowledge(JoinPath(JoinPath(PATCHSCOPE_SOURCE_DIR, "info"), "module_table.txt"));
  TPatch patch;
  TFileDecoder decoder(patch, &knowledge);
  fixtures::TTempDir dir;
  std::vector<TCase> cases = FolderCases();
  ASSERT_FALSE(cases.empty());
  for (TCase& own : OwnCases(dir)) cases.push_back(std::move(own));
  for (const TCase& input : cases) {
    SCOPED_TRACE(input.Path);
    TExpectation expected;
    ASSERT_TRUE(ParseExpectation(input.Expectation, expected));
    CheckOutcome(decoder, input.Path, expected);
  }
}

// The crafted inputs can be made again byte for byte; inputs kept from fuzzing runs are not among
// them.
TEST(Regressions, CraftedInputsAreWhatTheGeneratorWrites) {
  for (const fixtures::TRegressionFile& file : fixtures::RegressionFiles()) {
    fs::path path = kFolder / file.Name;
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing: run patchscope-make-regressions";
    EXPECT_EQ(fixtures::ReadFile(path.string()), file.Content) << path << " differs from what the generator writes";
  }
}

}  // namespace
}  // namespace ps
