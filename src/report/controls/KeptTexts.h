#pragma once
// Texts kept by a key of bytes, for what the same bytes always give, such as the JSON members of a
// chunk whose fields name nothing in the patch, or the content of a chunk that duplicates compares:
// each is made once and then copied. At most kMaxBytes of keys and texts are kept; beyond them all
// are forgotten and the keeping starts over, so memory stays bounded over any library.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ps {

class TKeptTexts {
public:
  static constexpr size_t kMaxBytes = size_t(2) << 20;

  // The text kept for the key, or none.
  const std::string* Find(std::string_view key) const {
    auto kept = FTexts.find(key);
    return kept != FTexts.end() ? &kept->second : nullptr;
  }
  // Keeps the text for the key; valid until the next Keep.
  const std::string& Keep(std::string_view key, std::string_view text) {
    FBytes += key.size() + text.size();
    if (FBytes > kMaxBytes) {
      FTexts.clear();
      FBytes = key.size() + text.size();
    }
    return FTexts.insert_or_assign(std::string(key), std::string(text)).first->second;
  }

private:
  struct THash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };

  std::unordered_map<std::string, std::string, THash, std::equal_to<>> FTexts;
  size_t FBytes = 0;
};

}  // namespace ps
