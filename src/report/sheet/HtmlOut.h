#pragma once
// An HTML document built into a string: markup goes in as it is, texts from the files escaped.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace ps {

namespace detail {

// The decimal digits of 0 .. kSmallNumbers - 1.
inline constexpr int64_t kSmallNumbers = 1000;
struct TDigits {
  char Text[3];
  uint8_t Size;
};
inline constexpr std::array<TDigits, kSmallNumbers> kDigits = [] {
  std::array<TDigits, kSmallNumbers> all{};
  for (int64_t i = 0; i < kSmallNumbers; ++i) {
    TDigits& digits = all[static_cast<size_t>(i)];
    digits.Size = i < 10 ? 1 : i < 100 ? 2 : 3;
    for (int64_t n = i, at = digits.Size; at-- > 0; n /= 10) digits.Text[at] = static_cast<char>('0' + n % 10);
  }
  return all;
}();

}  // namespace detail

// Writes into the string's own room, which it grows ahead and gives up when it goes: the string
// holds what was written once the THtmlOut is gone, and only one at a time may write to it.
class THtmlOut {
public:
  explicit THtmlOut(std::string& out) : FOut(out), FUsed(out.size()) {}
  ~THtmlOut() { FOut.resize(FUsed); }
  THtmlOut(const THtmlOut&) = delete;
  THtmlOut& operator=(const THtmlOut&) = delete;

  // Markup of the program's own.
  THtmlOut& operator<<(std::string_view markup) {
    Put(markup.data(), markup.size());
    return *this;
  }
  THtmlOut& operator<<(char c) {
    *Room(1) = c;
    ++FUsed;
    return *this;
  }
  // A text from the files or the knowledge, one byte per character (bytes from 0x80 on are the
  // characters U+0080 to U+00FF), escaped for text and attribute values alike; control bytes but
  // tab and line end are shown as \xNN, so that nothing of a name can act as markup or be lost.
  THtmlOut& Text(std::string_view bytes);
  THtmlOut& Int(int64_t value) {
    // Nearly every number of a page is small: its digits are at hand.
    if (value >= 0 && value < detail::kSmallNumbers) {
      const detail::TDigits& digits = detail::kDigits[static_cast<size_t>(value)];
      Put(digits.Text, digits.Size);
      return *this;
    }
    return LargeInt(value);
  }
  // What was written so far, and a part of it written again.
  size_t Size() const { return FUsed; }
  THtmlOut& Again(size_t start, size_t length) {
    char* to = Room(length);
    std::memcpy(to, FOut.data() + start, length);
    FUsed += length;
    return *this;
  }
  // With one decimal at most: coordinates of the drawings.
  THtmlOut& Num(double value) {
    // Most coordinates are whole pixels.
    if (value >= 0 && value < detail::kSmallNumbers) {
      auto whole = static_cast<int64_t>(value);
      if (static_cast<double>(whole) == value) return Int(whole);
    }
    return Tenths(value);
  }
  // Two upper-case hexadecimal digits per byte, a blank after every fourth byte.
  THtmlOut& Hex(std::span<const uint8_t> bytes);

private:
  // Where the next count bytes go.
  char* Room(size_t count) {
    if (FUsed + count > FOut.size()) Grow(count);
    return FOut.data() + FUsed;
  }
  void Put(const char* bytes, size_t count) {
    std::memcpy(Room(count), bytes, count);
    FUsed += count;
  }
  void Grow(size_t count);
  THtmlOut& LargeInt(int64_t value);
  THtmlOut& Tenths(double value);

  std::string& FOut;
  // Of FOut, the bytes written; the rest is room.
  size_t FUsed;
};

}  // namespace ps
