#include "app/LibraryRun.h"

#include <chrono>
#include <exception>

#include "format/BatchFiles.h"

namespace ps {
namespace {

// Shows how far the run is, a few times a second, where the sink shows progress at all.
class TProgress {
public:
  explicit TProgress(TMessageSink& sink) : FSink(sink), FShown(sink.ShowsProgress()) {}
  ~TProgress() {
    if (FShown) FSink.ShowProgress({});
  }

  void Step(const std::string& path, int files, int failed) {
    if (!FShown) return;
    auto now = std::chrono::steady_clock::now();
    if (now < FNext) return;
    FNext = now + std::chrono::milliseconds(100);
    std::string line = Format("patchscope: %d %s, %d failed: ", files, files == 1 ? "file" : "files", failed);
    // One terminal line: the end of a long path tells more than its start.
    size_t room = line.size() < 76 ? 76 - line.size() : 0;
    line += path.size() <= room ? path : "..." + path.substr(path.size() - room + 3);
    FSink.ShowProgress(line);
  }

private:
  TMessageSink& FSink;
  bool FShown;
  std::chrono::steady_clock::time_point FNext{};
};

}  // namespace

bool LoadLibraryKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink) {
  try {
    knowledge.Load(sink);
    sink.ClearMessages();
    return true;
  } catch (const std::exception& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    return false;
  }
}

int TLibraryRun::Run(const std::vector<std::string>& paths, bool withSlots, const TVisit& visit) {
  TPatch patch;
  TFileDecoder decoder(patch, FKnowledgeTable);
  TProgress progress(FSink);
  int files = 0, failed = 0;
  int unreadableFolders = 0;
  bool pathWithoutFiles = false;
  auto take = [&](const TBatchFile& entry) {
    if (entry.IsFolder) {
      // No file: the folder is named, and not counted.
      FSink.WriteMessage(Format("patchscope: cannot read folder %s: %s", entry.Path, entry.Error));
      ++unreadableFolders;
      return !FSink.Stopped();
    }
    bool ok;
    if (entry.Error.empty())
      ok = visit(decoder.Decode(entry.Location(), withSlots), entry.PathInLibrary());
    else
      ok = visit(decoder.Fail(entry.Path, TLoadStatus::Unreadable, entry.Error), entry.PathInLibrary());
    ++files;
    if (!ok) ++failed;
    progress.Step(entry.Path, files, failed);
    return !FSink.Stopped();
  };
  for (const std::string& path : paths) {
    int filesBefore = files, foldersBefore = unreadableFolders;
    ForEachBatchFile({path}, take);
    if (FSink.Stopped()) return 1;
    // An unreadable folder has had its message already.
    if (files == filesBefore && unreadableFolders == foldersBefore) {
      FSink.WriteMessage(Format("patchscope: %s: no *.pch2 or *.prf2 files found", path));
      pathWithoutFiles = true;
    }
  }
  return failed > 0 || unreadableFolders > 0 || pathWithoutFiles ? 1 : 0;
}

void TLibraryRun::WriteFileMessage(TMessageSink& sink, const std::string& path, const std::string& text) {
  sink.WriteMessage(Format("patchscope: %s: %s", path, text));
}

}  // namespace ps
