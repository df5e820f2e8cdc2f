#pragma once
// Builds one report line from pieces without a format pass, straight into the report's buffer.
// Large reports repeat a few lines thousands of times (parameter values, the frames of every
// object); those are built this way and give exactly what IndentFormat gives for the same pieces.
#include <cstring>
#include <string_view>

#include "common/ReportLines.h"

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
    if (!text.empty()) std::memcpy(FPos, text.data(), text.size());
    FPos += text.size();
    return *this;
  }
  // The text followed by blanks up to width characters, as PadRight.
  TLineBuilder& Padded(std::string_view text, size_t width) {
    Text(text);
    return Blanks(text.size() < width ? width - text.size() : 0);
  }
  // A non-negative number right-aligned in width columns, as "%3d" for width 3.
  TLineBuilder& Number(unsigned value, size_t width = 0) {
    char digits[10];
    size_t count = 0;
    do {
      digits[sizeof digits - ++count] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
    Blanks(count < width ? width - count : 0);
    return Text(std::string_view(digits + sizeof digits - count, count));
  }

  // Ends the line and adds it to the lines.
  void Add() { FLines.CloseAt(FPos); }

private:
  static constexpr size_t kTypicalLength = 256;

  TLineBuilder& Blanks(size_t count) {
    Ensure(count);
    std::memset(FPos, ' ', count);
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
