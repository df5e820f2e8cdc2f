/*
 * Renders the pieces of report lines, such as indented or padded text and binary or hexadecimal
 * digits, each as a new string.
 */
#include "text/ReportLines.h"

#include "common/Errors.h"

namespace ps {

std::string IndentText(int level, std::string_view text) {
  std::string line(IndentString(level));
  line.append(text);
  return line;
}

std::string PadRight(std::string_view text, int width) {
  std::string result(text);
  // The sign is tested before the cast, as a negative width would become a huge size_t. Longer
  // text is kept whole.
  if (width > 0 && result.size() < static_cast<size_t>(width)) result.append(width - result.size(), ' ');
  return result;
}

std::string IntToBin(uint32_t value, int minimumWidth) {
  char digits[32];
  int count = 0;
  do {
    // Digits fill the buffer from its right end, lowest bit first: 6 gives "110", and "00110" for
    // a minimum width of 5.
    digits[31 - count++] = (value & 1) ? '1' : '0';
    value >>= 1;
  } while (value != 0);
  std::string text;
  if (minimumWidth > count) text.assign(minimumWidth - count, '0');
  text.append(digits + 32 - count, count);
  return text;
}

std::string MaskedBits(uint8_t value, int bits) {
  if (bits < 1 || bits > 16) throw ERangeError();
  // For 3 bits the mask is 7, so 13 becomes 5 and prints as "101".
  uint32_t mask = (uint32_t(1) << bits) - 1;
  return IntToBin(value & mask, bits);
}

std::string BytesToHex(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size() * 3);
  for (uint8_t byte : bytes) FormatTo(text, " %.2x", {FormatArg(byte)});
  return text;
}

}  // namespace ps
