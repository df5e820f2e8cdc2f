#pragma once
// Files that hold the same patch: by default the same body bytes (the text header and the file
// name may differ); by content, the same decoded content (the description's decoded fields, the
// modules, cables, parameter values and module names of both areas, of every slot of a
// performance) even where unknown fields, padding bits or the chunks kept raw differ. The patch
// notes are not content in this sense.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ps {

class TPatch;
struct TDecodedFile;

class TDuplicateFinder {
public:
  explicit TDuplicateFinder(bool byContent) : FByContent(byContent) {}

  // A file that loaded; the others hold no patch to compare.
  void Add(const TDecodedFile& file);
  // The groups of two files or more, in the order of their first files; each group's paths in
  // the order they were added.
  std::vector<std::vector<std::string>> Groups() const;
  int Files() const { return static_cast<int>(FPaths.size()); }

private:
  struct TKey {
    uint64_t Low, High;
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    size_t operator()(const TKey& key) const { return static_cast<size_t>(key.Low); }
  };

  TKey BodyKey(const TPatch& patch) const;
  TKey ContentKey(const TDecodedFile& file);

  bool FByContent;
  std::vector<std::string> FPaths;
  // The files of each key, by their index in FPaths.
  std::unordered_map<TKey, std::vector<uint32_t>, THash> FFilesByKey;
  std::vector<TKey> FKeys;
  // The content of one file, written out to be hashed; kept for its room.
  std::string FContent;
};

}  // namespace ps
