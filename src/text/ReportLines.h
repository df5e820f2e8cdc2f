#pragma once
// Indented report lines and value renderings shared by every report of the system.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Format.h"
#include "common/Strings.h"

namespace ps {

// Two blanks per level; at most 256 blanks, none for a level of 0 or less.
inline std::string_view IndentString(int level) {
  static constexpr char kBlanks[257] =
      "                                                                                                    "
      "                                                                                                    "
      "                                                        ";
  if (level <= 0) return {};
  return std::string_view(kBlanks, level >= 128 ? 256 : static_cast<size_t>(2 * level));
}
std::string IndentText(int level, std::string_view text);

template <typename... Args>
std::string IndentFormat(int level, std::string_view format, const Args&... args) {
  std::string line(IndentString(level));
  FormatTo(line, format, {FormatArg(args)...});
  return line;
}

// Appends the line IndentFormat gives to lines, built in place. A format error adds no line.
template <typename... Args>
void AddIndented(TStrings& lines, int level, std::string_view format, const Args&... args) {
  std::string& text = lines.Scratch();
  text.assign(IndentString(level));
  FormatTo(text, format, {FormatArg(args)...});
  lines.push_back(text);
}

std::string PadRight(std::string_view text, int width);
// Binary digits without leading zeros ("0" for 0), padded with "0" up to the minimum width.
std::string IntToBin(uint32_t value, int minimumWidth);
// The low `bits` bits of value as exactly `bits` digits; bits outside 1..16 raise ERangeError.
std::string MaskedBits(uint8_t value, int bits);
// " %.2x" per byte.
std::string BytesToHex(std::span<const uint8_t> bytes);

}  // namespace ps
