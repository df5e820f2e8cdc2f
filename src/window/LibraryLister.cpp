/*
 * Walks a folder on a worker thread, decodes each file into a list entry and hands the entries to
 * the receiver's thread in batches. The constructor starts the thread on Run, which builds entries
 * with MakeEntry and passes them to Post, and Post queues them as events for the receiver. The two
 * threads meet at the stop flag and that event queue; the destructor raises the flag and joins.
 */
#include "window/LibraryLister.h"

#include <chrono>
#include <exception>

#include "format/BatchFiles.h"
#include "format/FileDecoder.h"
#include "text/NameTables.h"

namespace ps {
namespace {

constexpr auto kBatchInterval = std::chrono::milliseconds(100);

// The modules of both areas.
int ModuleCount(const TPatch& patch) {
  int count = 0;
  for (int location : kAreasInReportOrder) count += patch.Area(location).ModuleCount();
  return count;
}

TLibraryEntry MakeEntry(const TDecodedFile& file, std::string_view name) {
  TLibraryEntry entry;
  entry.Path = file.Path;
  entry.Name = name;
  if (!file.Result) {
    entry.Failed = true;
    entry.Kind = "failed";
    entry.Status = file.Result.Reason;
    return entry;
  }
  // A performance takes its category from its first slot, while its module count sums all slots.
  const TPatch& first = file.Performance != nullptr ? *file.Performance->Slots[0] : *file.Patch;
  if (const TPatchDescription* description = first.PatchDescription()) {
    try {
      entry.Category = CategoryName(description->Category);
    } catch (const std::exception&) {
      // A category number that CategoryName throws on is shown as the bare number, so the file
      // still gets its entry.
      entry.Category = std::to_string(description->Category);
    }
  }
  if (file.Performance != nullptr)
    for (const auto& slot : file.Performance->Slots) entry.Modules += ModuleCount(*slot);
  else
    entry.Modules = ModuleCount(*file.Patch);
  entry.Kind = file.Performance != nullptr ? "performance" : "patch";
  std::string note = StopNote(file);
  entry.Status = note.empty() ? "complete" : note;
  return entry;
}

}  // namespace

TLibraryLister::TLibraryLister(QObject* receiver, std::string folder,
                               std::shared_ptr<const TKnowledgeSnapshot> knowledge, TDeliver deliver)
    : FReceiver(receiver), FFolder(std::move(folder)), FKnowledge(std::move(knowledge)), FDeliver(std::move(deliver)) {
  FThread = std::thread([this] { Run(); });
}

TLibraryLister::~TLibraryLister() {
  // Run tests the flag between files, so the join can last as long as decoding the current one.
  FStop = true;
  FThread.join();
}

void TLibraryLister::Post(std::vector<TLibraryEntry>&& entries, bool finished) {
  // The queued call owns its own copy of the callback and the entries, so it needs nothing of the
  // lister when it runs.
  QMetaObject::invokeMethod(
      FReceiver,
      [deliver = FDeliver, entries = std::move(entries), finished]() mutable { deliver(std::move(entries), finished); },
      Qt::QueuedConnection);
}

void TLibraryLister::Run() {
  // Without a module table the files still decode; their modules are then of undescribed types.
  TPatch patch;
  TFileDecoder decoder(patch, FKnowledge->ModuleTable());
  std::vector<TLibraryEntry> batch;
  auto next = std::chrono::steady_clock::now() + kBatchInterval;
  ForEachBatchFile({FFolder}, [&](const TBatchFile& entry) {
    if (FStop) return false;
    if (entry.IsFolder) return true;
    batch.push_back(MakeEntry(decoder.DecodeEntry(entry, true), entry.PathInLibrary()));
    if (std::chrono::steady_clock::now() >= next) {
      Post(std::move(batch), false);
      batch.clear();
      next = std::chrono::steady_clock::now() + kBatchInterval;
    }
    return true;
  });
  // Sent even when the batch is empty, as it carries the finished mark; a stopped listing sends
  // none.
  if (!FStop) Post(std::move(batch), true);
}

}  // namespace ps
