#pragma once
// Texts kept by a key of bytes, for what the same bytes always give, such as the JSON members of a
// chunk whose fields name nothing in the patch, or the content of a chunk that duplicates compares:
// each is made once and then copied. Keys and texts lie one after the other in one buffer of
// kMaxBytes; when it is full all are forgotten and the keeping starts over, so memory stays
// bounded over any library. A key and text longer than the buffer is not kept.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace ps {

class TKeptTexts {
public:
  static constexpr size_t kMaxBytes = size_t(512) << 10;

  // The text kept for the key, or none; valid until the next Keep.
  const std::string_view* Find(std::string_view key) const {
    auto kept = FTexts.find(key);
    return kept != FTexts.end() ? &kept->second : nullptr;
  }
  // Keeps the text for the key; the text returned is valid until the next Keep, as long as the
  // text given is.
  std::string_view Keep(std::string_view key, std::string_view text) {
    size_t size = key.size() + text.size();
    if (size > kMaxBytes) return text;
    if (!FBuffer) FBuffer = std::make_unique_for_overwrite<char[]>(kMaxBytes);
    if (kMaxBytes - FUsed < size) {
      FTexts.clear();
      FUsed = 0;
    }
    char* at = FBuffer.get() + FUsed;
    if (!key.empty()) std::memcpy(at, key.data(), key.size());
    if (!text.empty()) std::memcpy(at + key.size(), text.data(), text.size());
    FUsed += size;
    return FTexts.insert_or_assign({at, key.size()}, std::string_view(at + key.size(), text.size())).first->second;
  }

private:
  std::unique_ptr<char[]> FBuffer;
  size_t FUsed = 0;
  std::unordered_map<std::string_view, std::string_view> FTexts;
};

}  // namespace ps
