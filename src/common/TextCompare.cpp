/*
 * Compares and lowers text byte by byte through one ASCII-only fold.
 */
#include "common/TextCompare.h"

#include <algorithm>

namespace ps {
namespace {

inline unsigned char Fold(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int CompareText(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Fold returns unsigned bytes, so bytes from 0x80 up sort after ASCII even where char is
    // signed.
    int difference = int(Fold(a[i])) - int(Fold(b[i]));
    if (difference != 0) return difference;
  }
  // With the common part equal, the shorter text sorts first: "ab" against "ABC" gives -1.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(Fold(c));
  return lower;
}

}  // namespace ps
