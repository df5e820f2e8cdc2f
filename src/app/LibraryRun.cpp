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
    std::string line = Format("patchscope: %d files, %d failed: ", files, failed);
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

int TLibraryRun::Run(const std::vector<std::string>& paths, bool withSlots,
                     const std::function<bool(const TDecodedFile&)>& visit) {
  TPatch patch;
  TFileDecoder decoder(patch, FKnowledgeTable);
  TProgress progress(FSink);
  int files = 0, failed = 0;
  ForEachBatchFile(paths, [&](const TBatchFile& entry) {
    bool ok;
    if (entry.Error.empty())
      ok = visit(decoder.Decode(entry.Location(), withSlots));
    else
      ok = visit(decoder.Fail(entry.Path, TLoadStatus::Unreadable, entry.Error));
    ++files;
    if (!ok) ++failed;
    progress.Step(entry.Path, files, failed);
  });
  return failed > 0 ? 1 : 0;
}

void TLibraryRun::WriteFileMessage(TMessageSink& sink, const std::string& path, const std::string& text) {
  sink.WriteMessage(Format("patchscope: %s: %s", path, text));
}

}  // namespace ps
