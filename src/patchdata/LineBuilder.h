#pragma once
// Builds one report line from pieces without a format pass: the pieces go into a buffer on the
// stack and the line is allocated once, at its final length. Large reports repeat a few lines
// thousands of times (parameter values, cable ends, the frames of every object); those are built
// this way and give exactly what IndentFormat gives for the same pieces.
#include <cstring>
#include <string>
#include <string_view>

#include "common/ReportLines.h"

namespace ps {

class TLineBuilder {
public:
  // Starts with the indentation of level.
  explicit TLineBuilder(int level) { Text(IndentString(level)); }

  TLineBuilder& Text(std::string_view text) {
    if (text.empty()) return *this;  // an empty view may carry no buffer at all
    if (FLength + text.size() > sizeof FBuffer) Spill();
    if (!FSpilled) {
      std::memcpy(FBuffer + FLength, text.data(), text.size());
      FLength += text.size();
    } else {
      FSpill.append(text);
    }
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

  std::string Take() { return FSpilled ? std::move(FSpill) : std::string(FBuffer, FLength); }

private:
  TLineBuilder& Blanks(size_t count) {
    static constexpr std::string_view kBlanks = "                ";
    for (; count > kBlanks.size(); count -= kBlanks.size()) Text(kBlanks);
    return Text(kBlanks.substr(0, count));
  }
  // A line longer than the buffer continues in a string of its own.
  void Spill() {
    if (FSpilled) return;
    FSpill.assign(FBuffer, FLength);
    FSpilled = true;
  }

  char FBuffer[240];
  size_t FLength = 0;
  bool FSpilled = false;
  std::string FSpill;
};

}  // namespace ps
