#pragma once
// Files that hold the same patch: by default the same body bytes (the text header and the file
// name may differ); by content, the same decoded content (the description's decoded fields, the
// modules, cables, parameter values and module names of both areas, the patch settings, knobs,
// controllers, morphs and labels, of every slot of a performance with the performance's settings
// and global knobs) even where unknown fields, padding bits or the order of records differ. The
// patch notes, the current note and the selected slot are not content in this sense.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/controls/ChunkBytesKey.h"
#include "report/controls/KeptTexts.h"

namespace ps {

class TPatch;
struct TDecodedFile;

// What tells two files apart: a 128-bit hash of their body bytes or of their decoded content.
struct TDuplicateKey {
  uint64_t Low, High;
  bool operator==(const TDuplicateKey&) const = default;
};

// The content of the small chunks, which their bytes alone decide (they name parameters by their
// numbers): put once for the same bytes, then copied.
class TChunkContents {
public:
  // Appends the content of the chunks; put(text) appends it the first time their bytes come.
  template <typename Put>
  void Append(std::string& content, std::initializer_list<const TPatchChunk*> chunks, Put put) {
    std::string_view key = ChunkBytesKey(chunks, FKey);
    if (const std::string_view* kept = FKept.Find(key)) {
      content.append(*kept);
      return;
    }
    FScratch.clear();
    put(FScratch);
    content.append(FScratch);
    FKept.Keep(key, FScratch);
  }

private:
  TKeptTexts FKept;
  std::string FKey;
  std::string FScratch;
};

// Makes the keys of files; one per thread, as it keeps the room for the content it hashes.
class TDuplicateKeys {
public:
  explicit TDuplicateKeys(bool byContent) : FByContent(byContent) {}

  // Of a file that loaded.
  TDuplicateKey Of(const TDecodedFile& file);

private:
  TDuplicateKey BodyKey(const TPatch& patch) const;
  TDuplicateKey ContentKey(const TDecodedFile& file);

  bool FByContent;
  // The content of one file, written out to be hashed; kept for its room.
  std::string FContent;
  TChunkContents FChunkContents;
};

class TDuplicateFinder {
public:
  // A file that loaded, by the key of its patch.
  void Add(const std::string& path, const TDuplicateKey& key);
  // The groups of two files or more, in the order of their first files; each group's paths in
  // the order they were added.
  std::vector<std::vector<std::string>> Groups() const;
  int Files() const { return static_cast<int>(FPaths.size()); }

private:
  struct THash {
    size_t operator()(const TDuplicateKey& key) const { return static_cast<size_t>(key.Low); }
  };

  std::vector<std::string> FPaths;
  // The files of each key, by their index in FPaths.
  std::unordered_map<TDuplicateKey, std::vector<uint32_t>, THash> FFilesByKey;
  std::vector<TDuplicateKey> FKeys;
};

}  // namespace ps
