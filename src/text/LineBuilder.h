#pragma once
// Builds one report line from pieces without a format pass, straight into the report's buffer.
// Large reports repeat a few lines thousands of times (parameter values, the frames of every
// object); those are built this way and give exactly what IndentFormat gives for the same pieces.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/ReportLines.h"

namespace ps {

class TLineBuilder {
public:
  // Starts a line of lines with the indentation of level. A line that is not added, because a
  // piece raised an error, leaves nothing behind.
  TLineBuilder(TStrings& lines, int level) : FLines(lines) {
    FStart = FPos = lines.Room(0, kTypicalLength);
    FEnd = lines.RoomEnd();
    Text(IndentString(level));
  }
  TLineBuilder(const TLineBuilder&) = delete;
  TLineBuilder& operator=(const TLineBuilder&) = delete;

  TLineBuilder& Text(std::string_view text) {
    Ensure(text.size());
    Copy(FPos, text.data(), text.size());
    FPos += text.size();
    return *this;
  }
  // The text followed by blanks up to width characters, as PadRight.
  TLineBuilder& Padded(std::string_view text, size_t width) {
    Text(text);
    return Repeat(' ', text.size() < width ? width - text.size() : 0);
  }
  // A number right-aligned in width columns, as "%3d" for width 3.
  TLineBuilder& Number(int64_t value, size_t width = 0) {
    // Nearly every number of a report is below 1000: taken from a table of them, right-aligned.
    if (value >= 0 && value < 1000 && width <= 3) return Text(SmallNumber(static_cast<int>(value), width));
    char digits[24];
    size_t count = 0;
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
      digits[sizeof digits - ++count] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[sizeof digits - ++count] = '-';
    Repeat(' ', count < width ? width - count : 0);
    return Text(std::string_view(digits + sizeof digits - count, count));
  }

  // The value's upper-case hexadecimal digits, zero-padded to at least digits, as "%.2x" for 2.
  TLineBuilder& Hex(unsigned value, size_t digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char text[8];
    size_t count = 0;
    do {
      text[sizeof text - ++count] = kDigits[value % 16];
      value /= 16;
    } while (value != 0);
    Repeat('0', count < digits ? digits - count : 0);
    return Text(std::string_view(text + sizeof text - count, count));
  }

  // A number 0 .. 999 right-aligned in width (at most 3) columns, without building it.
  static std::string_view SmallNumber(int value, size_t width) {
    size_t count = value >= 100 ? 3 : value >= 10 ? 2 : 1;
    size_t shown = count < width ? width : count;
    return std::string_view(kSmallNumbers.data() + 3 * value + 3 - shown, shown);
  }

  // The characters of the line so far.
  size_t Length() const { return static_cast<size_t>(FPos - FStart); }

  // Ends the line and adds it to the lines.
  void Add() {
    Ensure(1);
    *FPos++ = '\n';
    FLines.CloseAt(FPos);
  }

private:
  static constexpr size_t kTypicalLength = 256;
  static constexpr std::array<char, 3000> kSmallNumbers = [] {
    std::array<char, 3000> table{};
    for (int n = 0; n < 1000; ++n) {
      table[3 * n] = n >= 100 ? static_cast<char>('0' + n / 100) : ' ';
      table[3 * n + 1] = n >= 10 ? static_cast<char>('0' + n / 10 % 10) : ' ';
      table[3 * n + 2] = static_cast<char>('0' + n % 10);
    }
    return table;
  }();

  // The pieces of a line are short: copied inline by overlapping word moves, which read and
  // write nothing outside the two ranges, instead of a library call per piece.
  static void Copy(char* to, const char* from, size_t count) {
    if (count >= 16) {
      if (count > 32) {
        std::memcpy(to, from, count);
      } else {
        Move<16>(to, from, count);
      }
    } else if (count >= 8) {
      Move<8>(to, from, count);
    } else if (count >= 4) {
      Move<4>(to, from, count);
    } else if (count >= 2) {
      Move<2>(to, from, count);
    } else if (count == 1) {
      *to = *from;
    }
  }
  // count bytes, size <= count <= 2 * size, as two moves of size bytes.
  template <size_t size>
  static void Move(char* to, const char* from, size_t count) {
    char head[size], tail[size];
    std::memcpy(head, from, size);
    std::memcpy(tail, from + count - size, size);
    std::memcpy(to, head, size);
    std::memcpy(to + count - size, tail, size);
  }
  TLineBuilder& Repeat(char c, size_t count) {
    Ensure(count);
    for (size_t i = 0; i < count; ++i) FPos[i] = c;
    FPos += count;
    return *this;
  }
  void Ensure(size_t more) {
    if (static_cast<size_t>(FEnd - FPos) >= more) return;
    size_t pending = static_cast<size_t>(FPos - FStart);
    FStart = FLines.Room(pending, more);
    FPos = FStart + pending;
    FEnd = FLines.RoomEnd();
  }

  TStrings& FLines;
  char* FStart;
  char* FPos;
  char* FEnd;
};

}  // namespace ps
