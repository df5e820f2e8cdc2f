/*
 * Counts files as they are handed on, sends the lines about folders and paths straight to the
 * sink, and keeps what the exit status is computed from.
 */
#include "app/RunTally.h"

#include "app/FileMessages.h"

namespace ps {

TRunTally::~TRunTally() {
  if (FShowsProgress) FSink.ShowProgress({});
}

void TRunTally::File(const std::string& path, bool ok) {
  ++FFiles;
  if (!ok) ++FFailed;
  ShowProgress(path);
}

void TRunTally::UnreadableFolder(const TBatchFile& folder) {
  FSink.WriteMessage(Format("patchscope: cannot read folder %s: %s", folder.Path, folder.Error));
  ++FUnreadableFolders;
}

void TRunTally::PathWithoutFiles(const std::string& path) {
  FSink.WriteMessage(FileMessage(path, "no *.pch2 or *.prf2 files found"));
  FPathWithoutFiles = true;
}

void TRunTally::ShowProgress(const std::string& path) {
  if (!FShowsProgress) return;
  auto now = std::chrono::steady_clock::now();
  // A file within 100 ms of the last line shown is counted but not displayed.
  if (now < FNextProgress) return;
  FNextProgress = now + std::chrono::milliseconds(100);
  std::string line = Format("patchscope: %d %s, %d failed: ", FFiles, FFiles == 1 ? "file" : "files", FFailed);
  // One terminal line: the end of a long path tells more than its start.
  size_t room = line.size() < 76 ? 76 - line.size() : 0;
  // With 12 files and 0 failed the prefix takes 32 characters, leaving 44: a 60-character path is
  // cut from position 19, so "..." and 41 characters fill 76.
  line += path.size() <= room ? path : "..." + path.substr(path.size() - room + 3);
  FSink.ShowProgress(line);
}

}  // namespace ps
