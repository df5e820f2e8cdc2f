#pragma once
// A run over a library on several threads. The calling thread walks the paths and queues each
// file found into a window of slots; the jobs, one thread each with a patch of its own, take the
// files in turn, decode them and render each into its slot's result; the calling thread hands the
// results on in file order, so that the sink gets what one job would have written, and refills
// the slots it has emptied. The window bounds the files under way, and with them the memory.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/LibraryRun.h"
#include "app/RunTally.h"

namespace ps {

class TOrderedRun {
public:
  // The results a run with that many jobs needs: one per slot.
  static size_t SlotsFor(int jobs);

  // render and emit as TLibraryRun gives them; table, sink, tally, render and emit are borrowed.
  TOrderedRun(const TModuleKnowledgeTable* table, TMessageSink& sink, TRunTally& tally, int jobs, bool withSlots,
              const TLibraryRun::TRender& render, const TLibraryRun::TEmit& emit);
  // Stops the jobs after the file each is at, and waits for them.
  ~TOrderedRun();
  TOrderedRun(const TOrderedRun&) = delete;
  TOrderedRun& operator=(const TOrderedRun&) = delete;

  // The exit status, as TLibraryRun::Run gives it.
  int Run(const std::vector<std::string>& paths);

private:
  class TKeptFolder;
  struct TSlot;

  // Queues what the walk found; false once the run is to stop.
  bool Queue(const TBatchFile& entry, size_t pathIndex);
  // Queues a path's message line; false once the run is to stop.
  bool QueuePathWithoutFiles(const std::string& path, size_t pathIndex);
  // The slot for the next entry, after handing on results where the window is full; none once
  // the run is to stop.
  TSlot* FreeSlot(bool needsFolder);
  void Publish();
  // The folder open for the entry's file, kept for as long as the file waits.
  std::shared_ptr<TKeptFolder> FolderOf(const TBatchFile& entry);
  void StartJob();
  bool Rendered(uint64_t entry) const;
  void AwaitRendered(uint64_t entry) const;
  // Waits until the next few entries before queued are done.
  void AwaitBatch(uint64_t queued) const;
  // Hands on the results that are ready; false once the sink has stopped.
  bool EmitReady();
  bool Emit(TSlot& slot);

  void Work(size_t job);
  // The next entry queued that no other job has taken; false when there will be none.
  bool Claim(uint64_t& entry);
  void Render(size_t job, TFileDecoder& decoder, TSlot& slot) const;

  const TModuleKnowledgeTable* FKnowledgeTable;
  TMessageSink& FSink;
  TRunTally& FTally;
  size_t FJobLimit;
  const bool FWithSlots;
  const TLibraryRun::TRender& FRender;
  const TLibraryRun::TEmit& FEmit;

  // The folders kept open for the files waiting; before the slots, which may hold the last ones.
  int FKeptFolders = 0;
  // Entry n (numbered from 0 in the order of the walk) has slot n % size.
  std::vector<TSlot> FSlots;
  const uint64_t FBatch;
  // The folder of the last file queued.
  std::shared_ptr<TKeptFolder> FFolder;
  std::vector<std::thread> FJobs;
  // Of the calling thread alone.
  uint64_t FEmitted = 0;

  // Shared with the jobs. An entry's slot is filled before the entry is counted in FQueued.
  std::atomic<uint64_t> FQueued{0};
  std::atomic<uint64_t> FClaimed{0};
  // Changed with every entry queued and at the end: what idle jobs wait on.
  std::atomic<uint32_t> FNews{0};
  std::atomic<size_t> FAsleep{0};
  std::atomic<bool> FWalkDone{false};
  std::atomic<bool> FStopping{false};
};

}  // namespace ps
