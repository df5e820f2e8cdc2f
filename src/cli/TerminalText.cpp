/*
 * Rewrites control bytes as visible codes. One test decides for both functions which bytes change,
 * so a caller can ask first and spare itself the copy.
 */
#include "cli/TerminalText.h"

#include <algorithm>

namespace ps::cli {
namespace {

bool IsShownAsCode(unsigned char byte, bool keepLineEnds) {
  if (byte == '\t' || (byte == '\n' && keepLineEnds)) return false;
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

bool HoldsControlBytes(std::string_view text, bool keepLineEnds) {
  return std::any_of(text.begin(), text.end(), [&](char c) { return IsShownAsCode(c, keepLineEnds); });
}

std::string ShowControlBytes(std::string_view text, bool keepLineEnds) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (!IsShownAsCode(byte, keepLineEnds)) {
      shown.push_back(c);
      continue;
    }
    // The escape byte 0x1B becomes \x1b: 0x1B >> 4 is 1, and 0x1B & 15 is 11, the digit b.
    shown += "\\x";
    shown.push_back(kDigits[byte >> 4]);
    shown.push_back(kDigits[byte & 15]);
  }
  return shown;
}

}  // namespace ps::cli
