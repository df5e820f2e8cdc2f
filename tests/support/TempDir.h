#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace ps::fixtures {

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
  std::filesystem::path FPath;
};

// The corpus of real files beside the project, or an empty path when it is absent.
std::filesystem::path CorpusDirectory();
// The patch and performance files in the folder (and, when recursive, below it), sorted.
enum class TFolderDepth { Top, Whole };
std::vector<std::filesystem::path> PatchFilesIn(const std::filesystem::path& folder, TFolderDepth depth);

// The expected reports of corpus files beside the project, or an empty path when they are absent.
// A report is named NNNN.pch2[.binary][.knowledge].txt after its file and options.
std::filesystem::path GoldenDirectory();
// The expected report of that name: the one of the knowledge's corrections where it has one.
std::filesystem::path GoldenReport(const std::string& name);
// The names of every expected report.
std::vector<std::string> GoldenReportNames();

}  // namespace ps::fixtures
