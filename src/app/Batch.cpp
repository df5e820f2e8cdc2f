/*
 * Runs the dump or the summary over many files in one pass. Both load the knowledge first and then
 * call Run, which decodes the files one after another around a single patch and hands each result
 * to a callback, whose false marks the file as failed. Reports and messages leave through the one
 * TBatchOutput. The line and JSON buffers are shared between files, so a file's report is written
 * out before the next file is decoded.
 */
#include "app/Batch.h"

#include <chrono>
#include <exception>

#include "format/BatchFiles.h"
#include "report/stats/LibraryStats.h"

namespace ps {
namespace {

// Shows how far the batch is, a few times a second, where the output shows progress at all.
class TProgress {
public:
  explicit TProgress(TBatchOutput& output) : FOutput(output), FShown(output.ShowsProgress()) {}
  ~TProgress() {
    if (FShown) FOutput.ShowProgress({});
  }

  void Step(const std::string& path, int files, int failed) {
    if (!FShown) return;
    auto now = std::chrono::steady_clock::now();
    if (now < FNext) return;
    // At most about ten lines a second are shown; FNext starts at the clock's epoch, which lets
    // the first file show at once.
    FNext = now + std::chrono::milliseconds(100);
    std::string line = Format("patchscope: %d files, %d failed: ", files, failed);
    // One terminal line: the end of a long path tells more than its start.
    size_t room = line.size() < 76 ? 76 - line.size() : 0;
    line += path.size() <= room ? path : "..." + path.substr(path.size() - room + 3);
    FOutput.ShowProgress(line);
  }

private:
  TBatchOutput& FOutput;
  bool FShown;
  std::chrono::steady_clock::time_point FNext{};
};

}  // namespace

TBatch::TBatch(const TCommandPaths& paths, TBatchOutput& output) : FCommands(FSink, paths), FOutput(output) {}

bool TBatch::LoadKnowledge() {
  try {
    FCommands.LoadKnowledge();
    FFragments.emplace();
    return true;
  } catch (const std::exception& error) {
    // What the load reported before it failed is written here together with the reason; after a
    // successful load the collected lines stay unwritten.
    FSink.AddMessageFmt("Exception : %s", error.what());
    for (std::string_view line : FSink.Lines) FOutput.WriteMessage(line);
    return false;
  }
}

void TBatch::WriteFileMessage(const std::string& path, const std::string& text) {
  FOutput.WriteMessage(Format("patchscope: %s: %s", path, text));
}

int TBatch::Run(const std::vector<std::string>& paths, bool withSlots,
                const std::function<bool(const TDecodedFile&)>& report) {
  TPatch patch;
  TFileDecoder decoder(patch, FCommands.FModuleKnowledgeTable.get());
  // Destroyed when Run returns, which erases the progress line before Stats writes its summary.
  TProgress progress(FOutput);
  int files = 0, failed = 0;
  ForEachBatchFile(paths, [&](const TBatchFile& entry) {
    bool ok;
    if (entry.Error.empty())
      ok = report(decoder.Decode(entry.Location(), withSlots));
    else
      ok = report(decoder.Fail(entry.Path, TLoadStatus::Unreadable, entry.Error));
    ++files;
    if (!ok) ++failed;
    progress.Step(entry.Path, files, failed);
  });
  return failed > 0 ? 1 : 0;
}

void TBatch::DumpText(const TDecodedFile& file, const TBatchDumpOptions& options) {
  if (!file.Result.LayoutNote.empty())
    WriteFileMessage(file.Path, "note: not in the layout of a performance (" + file.Result.LayoutNote +
                                    "); the plain report follows");
  if (file.Performance != nullptr) {
    file.Performance->Dump(FLines, 0, options.WithBinary, options.WithKnowledge);
  } else {
    file.Patch->Dump(FLines, 0, options.WithBinary, options.WithKnowledge);
  }
  FOutput.WriteReportLines(FLines);
}

bool TBatch::DumpFile(const TDecodedFile& file, const TBatchDumpOptions& options) {
  bool json = options.Format == TReportFormat::Json;
  try {
    // A failed file gets its JSON document too, so that a reader sees every file.
    if (json) WriteJsonLine([&] { WriteFileJson(FJson, file, *FFragments); });
    // In JSON a failed file already has its document by now and gets the message line as well.
    if (!file.Result) {
      WriteFileMessage(file.Path, "Could not parse patch: " + file.Result.Reason);
      return false;
    }
    if (!json) DumpText(file, options);
    return true;
  } catch (const std::exception& error) {
    // An exception here fails this file alone. If it interrupts the building of a JSON document,
    // none of that document reaches the report, because WriteJsonLine writes only after the
    // building is done.
    WriteFileMessage(file.Path, std::string("Exception : ") + error.what());
    return false;
  }
}

int TBatch::Dump(const std::vector<std::string>& paths, const TBatchDumpOptions& options) {
  if (!LoadKnowledge()) return 1;
  bool withSlots = options.WithSlots || options.Format == TReportFormat::Json;
  return Run(paths, withSlots, [&](const TDecodedFile& file) { return DumpFile(file, options); });
}

int TBatch::Stats(const std::vector<std::string>& paths, TReportFormat format) {
  if (!LoadKnowledge()) return 1;
  // The table pointer is taken after the load, which reads the knowledge anew.
  TLibraryStats stats(FCommands.FModuleKnowledgeTable.get());
  int status = Run(paths, true, [&](const TDecodedFile& file) {
    stats.Add(file);
    return static_cast<bool>(file.Result);
  });
  if (format == TReportFormat::Json) {
    WriteJsonLine([&] { stats.WriteJson(FJson); });
  } else {
    FLines.clear();
    stats.WriteText(FLines);
    FOutput.WriteReportLines(FLines);
  }
  return status;
}

}  // namespace ps
