#pragma once
// Lists a library in a thread of its own, so that the window stays responsive: every *.pch2 and
// *.prf2 file below a folder, decoded for its category, its modules and how it loaded. The entries
// reach the window's thread in batches, a few times a second, in the folder search's order.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/KnowledgeSnapshot.h"

namespace ps {

struct TLibraryEntry {
  std::string Path;
  // The path below the folder listed.
  std::string Name;
  std::string Category;
  int Modules = 0;
  // "patch", "performance", or why the file failed.
  std::string Kind;
  std::string Status;
  bool Failed = false;
};

class TLibraryLister {
public:
  using TDeliver = std::function<void(std::vector<TLibraryEntry>&& entries, bool finished)>;

  // Starts listing folder at once, decoding with the knowledge given, which the lister holds for
  // its run; deliver runs on receiver's thread, the last time with finished. receiver must outlive
  // the lister; what is still queued for it when it goes is dropped.
  TLibraryLister(QObject* receiver, std::string folder, std::shared_ptr<const TKnowledgeSnapshot> knowledge,
                 TDeliver deliver);
  // Stops the listing and waits for its thread.
  ~TLibraryLister();
  TLibraryLister(const TLibraryLister&) = delete;
  TLibraryLister& operator=(const TLibraryLister&) = delete;

private:
  void Run();
  void Post(std::vector<TLibraryEntry>&& entries, bool finished);

  QObject* FReceiver;
  std::string FFolder;
  std::shared_ptr<const TKnowledgeSnapshot> FKnowledge;
  TDeliver FDeliver;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

}  // namespace ps
