#pragma once
// What a run over a library has handed on so far, in file order: the files and the failed ones, a
// progress line a few times a second where the sink shows one, the message lines about folders
// and paths, and the exit status all that gives.
#include <chrono>
#include <string>

#include "app/MessageSink.h"
#include "format/BatchFiles.h"

namespace ps {

class TRunTally {
public:
  explicit TRunTally(TMessageSink& sink) : FSink(sink), FShowsProgress(sink.ShowsProgress()) {}
  // Erases the progress line.
  ~TRunTally();
  TRunTally(const TRunTally&) = delete;
  TRunTally& operator=(const TRunTally&) = delete;

  void File(const std::string& path, bool ok);
  // No file: the folder is named, and not counted.
  void UnreadableFolder(const TBatchFile& folder);
  void PathWithoutFiles(const std::string& path);

  int Files() const { return FFiles; }
  int Failed() const { return FFailed; }
  // What a path has given so far, to tell whether it gave nothing.
  int Entries() const { return FFiles + FUnreadableFolders; }
  // 1 when a file failed, a folder could not be read or a path held no file.
  int Status() const { return FFailed > 0 || FUnreadableFolders > 0 || FPathWithoutFiles ? 1 : 0; }

private:
  void ShowProgress(const std::string& path);

  TMessageSink& FSink;
  bool FShowsProgress;
  std::chrono::steady_clock::time_point FNextProgress{};
  int FFiles = 0;
  int FFailed = 0;
  int FUnreadableFolders = 0;
  bool FPathWithoutFiles = false;
};

}  // namespace ps
