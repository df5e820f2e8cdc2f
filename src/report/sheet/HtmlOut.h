#pragma once
// An HTML document built into a string: markup goes in as it is, texts from the files escaped.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ps {

class THtmlOut {
public:
  explicit THtmlOut(std::string& out) : FOut(out) {}

  // Markup of the program's own.
  THtmlOut& operator<<(std::string_view markup) {
    FOut.append(markup);
    return *this;
  }
  THtmlOut& operator<<(char c) {
    FOut.push_back(c);
    return *this;
  }
  // A text from the files or the knowledge, one byte per character (bytes from 0x80 on are the
  // characters U+0080 to U+00FF), escaped for text and attribute values alike; control bytes but
  // tab and line end are shown as \xNN, so that nothing of a name can act as markup or be lost.
  THtmlOut& Text(std::string_view bytes);
  THtmlOut& Int(int64_t value);
  // What was written so far, and a part of it written again.
  size_t Size() const { return FOut.size(); }
  THtmlOut& Again(size_t start, size_t length) {
    FOut.append(FOut, start, length);
    return *this;
  }
  // With one decimal at most: coordinates of the drawings.
  THtmlOut& Num(double value);
  // Two upper-case hexadecimal digits per byte, a blank after every fourth byte.
  THtmlOut& Hex(std::span<const uint8_t> bytes);

private:
  std::string& FOut;
};

}  // namespace ps
