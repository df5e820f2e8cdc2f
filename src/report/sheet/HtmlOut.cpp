#include "report/sheet/HtmlOut.h"

#include <charconv>
#include <cmath>

namespace ps {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";

}  // namespace

namespace {

// The bytes that stand for themselves: printable ASCII but the markup characters.
constexpr bool IsPlain(unsigned char byte) {
  return byte >= 0x20 && byte < 0x7F && byte != '&' && byte != '<' && byte != '>' && byte != '"' && byte != '\'';
}

}  // namespace

THtmlOut& THtmlOut::Text(std::string_view bytes) {
  // Most texts are plain: they go in as runs.
  size_t plain = 0;
  while (plain < bytes.size() && IsPlain(static_cast<unsigned char>(bytes[plain]))) ++plain;
  FOut.append(bytes.substr(0, plain));
  for (char c : bytes.substr(plain)) {
    auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '&': FOut += "&amp;"; continue;
      case '<': FOut += "&lt;"; continue;
      case '>': FOut += "&gt;"; continue;
      case '"': FOut += "&quot;"; continue;
      case '\'': FOut += "&#39;"; continue;
      case '\t':
      case '\n': FOut.push_back(c); continue;
      default: break;
    }
    if (byte < 0x20 || byte == 0x7F) {
      // As the command line shows them on a terminal.
      FOut += "\\x";
      FOut.push_back(kLowerHexDigits[byte >> 4]);
      FOut.push_back(kLowerHexDigits[byte & 15]);
    } else if (byte >= 0x80) {
      FOut.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      FOut.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    } else {
      FOut.push_back(c);
    }
  }
  return *this;
}

THtmlOut& THtmlOut::Int(int64_t value) {
  // Nearly every number of a page is below 1000.
  if (value >= 0 && value < 10) {
    FOut.push_back(static_cast<char>('0' + value));
    return *this;
  }
  if (value >= 10 && value < 1000) {
    char digits[3];
    size_t count = value < 100 ? 2 : 3;
    for (size_t i = count; i-- > 0; value /= 10) digits[i] = static_cast<char>('0' + value % 10);
    FOut.append(digits, count);
    return *this;
  }
  char buffer[24];
  FOut.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  return *this;
}

THtmlOut& THtmlOut::Num(double value) {
  // Most coordinates are whole pixels.
  if (value >= 0 && value < 100000 && value == static_cast<double>(static_cast<int64_t>(value)))
    return Int(static_cast<int64_t>(value));
  auto tenths = static_cast<int64_t>(std::lround(value * 10));
  if (tenths < 0) {
    FOut.push_back('-');
    tenths = -tenths;
  }
  Int(tenths / 10);
  if (tenths % 10 != 0) {
    FOut.push_back('.');
    FOut.push_back(static_cast<char>('0' + tenths % 10));
  }
  return *this;
}

THtmlOut& THtmlOut::Hex(std::span<const uint8_t> bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 4 == 0) FOut.push_back(' ');
    FOut.push_back(kHexDigits[bytes[i] >> 4]);
    FOut.push_back(kHexDigits[bytes[i] & 15]);
  }
  return *this;
}

}  // namespace ps
