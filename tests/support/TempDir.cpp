/*
 * Makes and removes the folder a test works in, and finds the shared corpus and expected reports.
 * Both shared folders are looked up relative to the current folder, and an empty path tells the
 * caller that one is absent. Lists of files are sorted, since the order in which a folder is read
 * is unspecified.
 */
#include "support/TempDir.h"

#include <algorithm>

#include <cstdlib>
#include <stdexcept>

namespace ps::fixtures {

TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "patchscope-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TTempDir::~TTempDir() {
  std::error_code error;
  // The form with an error code does not throw for a failed removal, which in a destructor would
  // end the test program.
  std::filesystem::remove_all(FPath, error);
}

std::filesystem::path CorpusDirectory() {
  std::filesystem::path corpus = "../shared/corpus";
  std::error_code error;
  return std::filesystem::is_directory(corpus, error) ? corpus : std::filesystem::path();
}

namespace {

// The comparison is case-sensitive: a file ending in ".PCH2" is passed over.
bool IsPatchFile(const std::filesystem::directory_entry& entry) {
  std::string extension = entry.path().extension().string();
  return entry.is_regular_file() && (extension == ".pch2" || extension == ".prf2");
}

}  // namespace

std::vector<std::filesystem::path> PatchFilesIn(const std::filesystem::path& folder, TFolderDepth depth) {
  std::vector<std::filesystem::path> files;
  if (depth == TFolderDepth::Whole) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (IsPatchFile(entry)) files.push_back(entry.path());
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (IsPatchFile(entry)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::filesystem::path GoldenDirectory() {
  std::filesystem::path golden = "../shared/golden";
  std::error_code error;
  return std::filesystem::is_directory(golden, error) ? golden : std::filesystem::path();
}

// Reports that the corrections of the module knowledge (PitchTrack's outputs, the heights of
// EnvMulti and Sw1-4) change stand in a folder of their own and replace those of the same name.
std::filesystem::path GoldenReport(const std::string& name) {
  std::filesystem::path corrected = GoldenDirectory() / "knowledge-fixes" / name;
  std::error_code error;
  // The fallback is returned without a look at whether it exists.
  return std::filesystem::is_regular_file(corrected, error) ? corrected : GoldenDirectory() / name;
}

std::vector<std::string> GoldenReportNames() {
  std::vector<std::string> names;
  // Iterating over an empty path would throw, so absent reports give an empty list.
  if (GoldenDirectory().empty()) return names;
  // Subfolders are not entered, so the reports in knowledge-fixes are not listed under their own
  // path; GoldenReport picks them by name.
  for (const auto& entry : std::filesystem::directory_iterator(GoldenDirectory()))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace ps::fixtures
