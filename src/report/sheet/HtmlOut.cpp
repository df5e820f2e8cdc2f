/*
 * Appends escaped text and formatted numbers to a string that is kept larger than its content.
 * FUsed marks where the content ends: writes ask Room for space there, Room calls Grow when the
 * string is too short, and the destructor cuts off the rest.
 */
#include "report/sheet/HtmlOut.h"

#include <algorithm>
#include <charconv>

namespace ps {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";

// The bytes that stand for themselves: printable ASCII but the markup characters.
constexpr bool IsPlain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\'';
}

}  // namespace

THtmlOut& THtmlOut::Text(std::string_view bytes) {
  // Most texts are plain: they go in as runs.
  size_t plain = 0;
  while (plain < bytes.size() && IsPlain(static_cast<unsigned char>(bytes[plain]))) ++plain;
  Put(bytes.data(), plain);
  for (char c : bytes.substr(plain)) {
    // Bytes from 0x80 on become two bytes of UTF-8: 0xE9 gives 0xC3 and 0xA9.
    auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      // The continue goes on to the next byte of the text, past the handling below the switch.
      case '&': *this << "&amp;"; continue;
      case '<': *this << "&lt;"; continue;
      case '>': *this << "&gt;"; continue;
      case '"': *this << "&quot;"; continue;
      case '\'': *this << "&#39;"; continue;
      case '\t':
      case '\n': *this << c; continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      // As the command line shows them on a terminal.
      *this << "\\x" << kLowerHexDigits[byte >> 4] << kLowerHexDigits[byte & 15];
    } else if (byte >= 0x80) {
      *this << static_cast<char>(0xC0 | (byte >> 6)) << static_cast<char>(0x80 | (byte & 0x3F));
    } else {
      *this << c;
    }
  }
  return *this;
}

// Doubling keeps the number of copies low, and the second size covers a single write larger than
// that. Resizing may move the string, so pointers into it from before are no longer valid.
void THtmlOut::Grow(size_t count) { FOut.resize(std::max(2 * FOut.size(), FUsed + count + 256)); }

THtmlOut& THtmlOut::LargeInt(int64_t value) {
  // The longest int64_t takes 20 characters with its sign, so to_chars can't run out of room.
  char buffer[24];
  Put(buffer, static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
  return *this;
}

THtmlOut& THtmlOut::Tenths(double value) {
  double scaled = value * 10;
  // Rounded half away from zero, as lround does.
  auto tenths = static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  // The sign is judged after rounding: -0.04 scales to -0.4, becomes 0 and is written as "0", not
  // "-0".
  if (tenths < 0) {
    *this << '-';
    tenths = -tenths;
  }
  Int(tenths / 10);
  // A zero decimal is dropped: 2.25 becomes 23 tenths and "2.3", 11.98 becomes 120 and "12".
  if (tenths % 10 != 0) *this << '.' << static_cast<char>('0' + tenths % 10);
  return *this;
}

THtmlOut& THtmlOut::Hex(std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) *this << ' ';
    *this << kHexDigits[bytes[i] >> 4] << kHexDigits[bytes[i] & 15];
  }
  return *this;
}

}  // namespace ps
