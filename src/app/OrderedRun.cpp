#include "app/OrderedRun.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace ps {
namespace {

// Files under way per job: enough that a job seldom waits while one slow file ahead is finished.
constexpr size_t kSlotsPerJob = 8;
// Where the calling thread has to wait, it waits for this part of the window at once rather than
// for each file: a thread woken for every file would spend most of its time waking.
constexpr size_t kBatchesPerWindow = 8;
// A library of many small folders waits for files to be handed on rather than run out of file
// descriptors.
constexpr int kMaxKeptFolders = 64;
// Every change that a notify follows is sequentially consistent: the library's notify skips the
// wake-up when it sees no thread waiting, and that look must not come before the change, or a
// thread that began to wait just then sleeps for good.

}  // namespace

// A folder of the search opened once more, as the search closes its own when it moves on, so that
// the files queued from it are opened within it as one job opens them. Made and released on the
// calling thread only.
class TOrderedRun::TKeptFolder {
public:
  TKeptFolder(int fd, const TBatchFile& entry, int& kept)
      : Fd(fd), SearchFd(entry.Folder), Prefix(entry.Path, 0, entry.NameStart), FKept(kept) {
    ++FKept;
  }
  ~TKeptFolder() {
    ::close(Fd);
    --FKept;
  }
  TKeptFolder(const TKeptFolder&) = delete;
  TKeptFolder& operator=(const TKeptFolder&) = delete;

  bool Holds(const TBatchFile& entry) const {
    return entry.Folder == SearchFd && std::string_view(entry.Path).substr(0, entry.NameStart) == Prefix;
  }

  const int Fd;

private:
  // The search's descriptor and the folder's path as its files' paths start: which folder it is.
  const int SearchFd;
  const std::string Prefix;
  int& FKept;
};

struct TOrderedRun::TSlot {
  enum class TKind { File, UnreadableFolder, PathWithoutFiles };
  TKind Kind = TKind::File;
  // A file's Folder is that of its kept folder; a path without files has its path in Path.
  TBatchFile Entry;
  std::shared_ptr<TKeptFolder> Folder;
  size_t PathIndex = 0;
  bool Ok = false;
  std::exception_ptr Error;
  // The entry's number + 1 (as the low 32 bits tell) once a job is done with it, which then may be
  // handed on. Every value the slot held before is smaller by a multiple of the window.
  std::atomic<uint32_t> RenderedMark{0};
};

namespace {

uint32_t MarkOf(uint64_t entry) { return static_cast<uint32_t>(entry + 1); }

}  // namespace

size_t TOrderedRun::SlotsFor(int jobs) { return kSlotsPerJob * static_cast<size_t>(std::max(jobs, 1)); }

TOrderedRun::TOrderedRun(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally, int jobs,
                         bool withSlots, const TLibraryRun::TRender& render, const TLibraryRun::TEmit& emit)
    : FKnowledgeTable(table),
      FSink(sink),
      FTally(tally),
      FJobLimit(static_cast<size_t>(std::max(jobs, 1))),
      FWithSlots(withSlots),
      FRender(render),
      FEmit(emit),
      FSlots(SlotsFor(jobs)),
      FBatch(std::max<uint64_t>(FSlots.size() / kBatchesPerWindow, 1)) {}

TOrderedRun::~TOrderedRun() {
  FStopping.store(true, std::memory_order_release);
  FNews.fetch_add(1, std::memory_order_seq_cst);
  FNews.notify_all();
  for (std::thread& job : FJobs) job.join();
}

int TOrderedRun::Run(const std::vector<std::string>& paths) {
  for (size_t pathIndex = 0; pathIndex < paths.size(); ++pathIndex) {
    uint64_t queuedBefore = FQueued.load(std::memory_order_relaxed);
    bool goOn = true;
    ForEachBatchFile({paths[pathIndex]}, [&](const TBatchFile& entry) { return goOn = Queue(entry, pathIndex); });
    if (!goOn) return 1;
    if (FQueued.load(std::memory_order_relaxed) == queuedBefore && !QueuePathWithoutFiles(paths[pathIndex], pathIndex))
      return 1;
  }
  FWalkDone.store(true, std::memory_order_release);
  FNews.fetch_add(1, std::memory_order_seq_cst);
  FNews.notify_all();
  for (uint64_t queued = FQueued.load(std::memory_order_relaxed); FEmitted < queued;) {
    AwaitBatch(queued);
    if (!EmitReady()) return 1;
  }
  return FTally.Status();
}

bool TOrderedRun::Queue(const TBatchFile& entry, size_t pathIndex) {
  bool file = !entry.IsFolder;
  bool inFolder = file && entry.Folder >= 0;
  TSlot* slot = FreeSlot(inFolder && !(FFolder && FFolder->Holds(entry)));
  if (slot == nullptr) return false;
  slot->Kind = file ? TSlot::TKind::File : TSlot::TKind::UnreadableFolder;
  slot->Entry = entry;
  slot->PathIndex = pathIndex;
  if (inFolder) {
    slot->Folder = FolderOf(entry);
    // Without a descriptor to spare the file is opened by its path.
    slot->Entry.Folder = slot->Folder ? slot->Folder->Fd : -1;
  }
  Publish();
  return true;
}

bool TOrderedRun::QueuePathWithoutFiles(const std::string& path, size_t pathIndex) {
  TSlot* slot = FreeSlot(false);
  if (slot == nullptr) return false;
  slot->Kind = TSlot::TKind::PathWithoutFiles;
  slot->Entry = TBatchFile{path, {}};
  slot->PathIndex = pathIndex;
  Publish();
  return true;
}

TOrderedRun::TSlot* TOrderedRun::FreeSlot(bool needsFolder) {
  if (!EmitReady()) return nullptr;
  uint64_t queued = FQueued.load(std::memory_order_relaxed);
  while (queued - FEmitted == FSlots.size() || (needsFolder && FKeptFolders >= kMaxKeptFolders && FEmitted < queued)) {
    AwaitBatch(queued);
    if (!EmitReady()) return nullptr;
  }
  return &FSlots[queued % FSlots.size()];
}

void TOrderedRun::AwaitBatch(uint64_t queued) const {
  uint64_t end = std::min(queued, FEmitted + FBatch);
  // The last first: the jobs take the files in order, so it is mostly the last to be done too.
  AwaitRendered(end - 1);
  for (uint64_t entry = FEmitted; entry < end - 1; ++entry) AwaitRendered(entry);
}

void TOrderedRun::Publish() {
  uint64_t queued = FQueued.load(std::memory_order_relaxed) + 1;
  FQueued.store(queued, std::memory_order_seq_cst);
  FNews.fetch_add(1, std::memory_order_seq_cst);
  // Another job only where those awake leave entries waiting: to wake a job for every entry would
  // cost the calling thread more than the jobs gain.
  size_t asleep = FAsleep.load(std::memory_order_seq_cst);
  size_t awake = FJobs.size() - asleep;
  if (awake > 0 && queued - FClaimed.load(std::memory_order_relaxed) <= awake) return;
  if (asleep > 0)
    FNews.notify_one();
  else if (FJobs.size() < FJobLimit)
    StartJob();
}

std::shared_ptr<TOrderedRun::TKeptFolder> TOrderedRun::FolderOf(const TBatchFile& entry) {
  if (FFolder && FFolder->Holds(entry)) return FFolder;
  // Closed here unless a file waiting in it still holds it.
  FFolder.reset();
  int fd = ::fcntl(entry.Folder, F_DUPFD_CLOEXEC, 0);
  if (fd >= 0) FFolder = std::make_shared<TKeptFolder>(fd, entry, FKeptFolders);
  return FFolder;
}

void TOrderedRun::StartJob() {
  try {
    FJobs.emplace_back(&TOrderedRun::Work, this, FJobs.size());
  } catch (const std::system_error&) {
    // Fewer jobs do the same work, only slower; without any there is no run.
    if (FJobs.empty()) throw;
    FJobLimit = FJobs.size();
  }
}

bool TOrderedRun::Rendered(uint64_t entry) const {
  return FSlots[entry % FSlots.size()].RenderedMark.load(std::memory_order_acquire) == MarkOf(entry);
}

void TOrderedRun::AwaitRendered(uint64_t entry) const {
  const std::atomic<uint32_t>& mark = FSlots[entry % FSlots.size()].RenderedMark;
  for (uint32_t now; (now = mark.load(std::memory_order_acquire)) != MarkOf(entry);)
    mark.wait(now, std::memory_order_acquire);
}

bool TOrderedRun::EmitReady() {
  while (FEmitted < FQueued.load(std::memory_order_relaxed) && Rendered(FEmitted))
    if (!Emit(FSlots[FEmitted % FSlots.size()])) return false;
  return true;
}

bool TOrderedRun::Emit(TSlot& slot) {
  if (slot.Error) std::rethrow_exception(std::exchange(slot.Error, nullptr));
  switch (slot.Kind) {
    case TSlot::TKind::File:
      FEmit(static_cast<size_t>(&slot - FSlots.data()));
      FTally.File(slot.Entry.Path, slot.Ok);
      break;
    case TSlot::TKind::UnreadableFolder: FTally.UnreadableFolder(slot.Entry); break;
    case TSlot::TKind::PathWithoutFiles: FTally.PathWithoutFiles(slot.Entry.Path); break;
  }
  slot.Folder.reset();
  ++FEmitted;
  return !FSink.Stopped();
}

bool TOrderedRun::Claim(uint64_t& entry) {
  for (;;) {
    // Read first: a change after it ends the wait below at once.
    uint32_t news = FNews.load(std::memory_order_acquire);
    if (FStopping.load(std::memory_order_acquire)) return false;
    // Read before the count, which is then the last.
    bool walkDone = FWalkDone.load(std::memory_order_acquire);
    entry = FClaimed.load(std::memory_order_relaxed);
    if (entry < FQueued.load(std::memory_order_acquire)) {
      if (FClaimed.compare_exchange_weak(entry, entry + 1, std::memory_order_relaxed)) return true;
      continue;
    }
    if (walkDone) return false;
    // Counted asleep before the last look, so that Publish either sees this job asleep or this job
    // sees the entry it queued.
    FAsleep.fetch_add(1, std::memory_order_seq_cst);
    if (FClaimed.load(std::memory_order_relaxed) >= FQueued.load(std::memory_order_seq_cst))
      FNews.wait(news, std::memory_order_acquire);
    FAsleep.fetch_sub(1, std::memory_order_relaxed);
  }
}

void TOrderedRun::Render(size_t job, TFileDecoder& decoder, TSlot& slot) const {
  if (slot.Kind != TSlot::TKind::File) return;
  try {
    const TDecodedFile& file = decoder.DecodeEntry(slot.Entry, FWithSlots);
    slot.Ok = FRender(job, static_cast<size_t>(&slot - FSlots.data()), file, {slot.PathIndex, slot.Entry.PathInLibrary()});
  } catch (...) {
    slot.Error = std::current_exception();
  }
}

void TOrderedRun::Work(size_t job) {
  // The patch's records come from this thread's pool and go back to it.
  TPatch patch;
  TFileDecoder decoder(patch, FKnowledgeTable);
  for (uint64_t entry; Claim(entry);) {
    TSlot& slot = FSlots[entry % FSlots.size()];
    Render(job, decoder, slot);
    slot.RenderedMark.store(MarkOf(entry), std::memory_order_seq_cst);
    slot.RenderedMark.notify_one();
  }
}

}  // namespace ps
