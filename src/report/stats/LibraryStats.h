#pragma once
// The summary of a library: files by patch type, the files that failed and why, where decoding
// stopped early, and for each module type how many files and modules use it.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "format/FileDecoder.h"
#include "report/json/JsonReport.h"

namespace ps {

// What one file adds to the summary, taken apart from it, so that files can be counted on several
// threads and added to the summary in their order.
struct TFileStats {
  // Takes the file; a performance in its layout counts the modules of its four slots.
  void Count(const TDecodedFile& file);
  // Keeps the room of the texts for the next file.
  void Clear();

  std::string Path;
  bool Loaded = false;
  // Of a file that did not load.
  TLoadStatus Status = TLoadStatus::Loaded;
  std::string Reason;
  int PatchType = 0;
  // Where the decoding that counts ended before the CRC; empty when it did not.
  std::optional<TDecodeStop> Stop;
  std::string StopNote;
  std::string LayoutNote;
  // The module types used, in order, each with its number of modules.
  std::vector<std::pair<uint8_t, int>> Modules;
};

class TLibraryStats {
public:
  // table: names the module types in the summary; borrowed.
  explicit TLibraryStats(const TModuleKnowledgeTable* table) : FKnowledgeTable(table) {}

  // Counts one file; a performance in its layout counts the modules of its four slots.
  void Add(const TDecodedFile& file);
  void Add(const TFileStats& file);

  int FileCount() const { return FFileCount; }
  int FailedCount() const { return static_cast<int>(FFailures.size()); }

  void WriteText(TStrings& lines) const;
  // The summary as one JSON document, without a line end.
  void WriteJson(TJsonWriter& json) const;

  struct TTypeUse {
    int TypeId = 0;
    int Files = 0;
    int64_t Modules = 0;
  };
  // The module types in use, the most used first: by files, then by modules, then by type id.
  std::vector<TTypeUse> TypesByUse() const;

private:
  struct TFileNote {
    std::string File;
    std::string Text;
  };

  std::string TypeShortName(int typeId) const;

  const TModuleKnowledgeTable* FKnowledgeTable;
  int FFileCount = 0;
  // Loaded files by patch type byte.
  std::map<int, int> FByPatchType;
  std::vector<TFileNote> FFailures;
  std::map<TLoadFailure, int> FFailuresByKind;
  // Files whose decode ended before the CRC, by the reason of the first patch that did.
  std::map<TDecodeStop, int> FStoppedEarly;
  std::vector<TFileNote> FStoppedFiles;
  std::vector<TFileNote> FLayoutNotes;
  std::array<TTypeUse, 256> FTypes{};
};

}  // namespace ps
