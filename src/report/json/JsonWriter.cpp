#include "report/json/JsonWriter.h"

namespace ps {
namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Whether one of the eight bytes of word is a byte from 0x80 on, a control character, a quote or
// a backslash: whether the word cannot go into a string as it is.
bool NeedsWork(uint64_t word) {
  auto hasZeroByte = [](uint64_t x) { return (x - kOnes) & ~x & kHighBits; };
  uint64_t below0x20 = (word - 0x20 * kOnes) & ~word;
  return ((word | below0x20 | hasZeroByte(word ^ ('"' * kOnes)) | hasZeroByte(word ^ ('\\' * kOnes))) & kHighBits) != 0;
}

uint64_t Load8(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The short escapes; 'u' for the control characters without one.
constexpr char ShortEscape(unsigned char c) {
  switch (c) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\f': return 'f';
    case '\r': return 'r';
    case '"': return '"';
    case '\\': return '\\';
    default: return c < 0x20 ? 'u' : 0;
  }
}

}  // namespace

const char TJsonWriter::kHexPairs[513] = {
#define PS_HEX_ROW(h) h "0" h "1" h "2" h "3" h "4" h "5" h "6" h "7" h "8" h "9" h "A" h "B" h "C" h "D" h "E" h "F"
    PS_HEX_ROW("0") PS_HEX_ROW("1") PS_HEX_ROW("2") PS_HEX_ROW("3") PS_HEX_ROW("4") PS_HEX_ROW("5") PS_HEX_ROW("6")
        PS_HEX_ROW("7") PS_HEX_ROW("8") PS_HEX_ROW("9") PS_HEX_ROW("A") PS_HEX_ROW("B") PS_HEX_ROW("C")
            PS_HEX_ROW("D") PS_HEX_ROW("E") PS_HEX_ROW("F")
#undef PS_HEX_ROW
};

const char TJsonWriter::kDecimalPairs[201] = {
#define PS_DECIMAL_ROW(d) d "0" d "1" d "2" d "3" d "4" d "5" d "6" d "7" d "8" d "9"
    PS_DECIMAL_ROW("0") PS_DECIMAL_ROW("1") PS_DECIMAL_ROW("2") PS_DECIMAL_ROW("3") PS_DECIMAL_ROW("4")
        PS_DECIMAL_ROW("5") PS_DECIMAL_ROW("6") PS_DECIMAL_ROW("7") PS_DECIMAL_ROW("8") PS_DECIMAL_ROW("9")
#undef PS_DECIMAL_ROW
};

const TJsonWriter::TCommaNumbers TJsonWriter::kCommaNumbers = [] {
  TCommaNumbers numbers{};
  for (unsigned number = 0; number < 1000; ++number) {
    char* out = numbers.Text[number];
    *out++ = ',';
    char* end = PutSmallNumber(out, number);
    numbers.Length[number] = static_cast<uint8_t>(end - numbers.Text[number]);
  }
  return numbers;
}();

void TJsonWriter::Grow(size_t more) {
  // Big steps: a document of the library takes a few of them at most, the first of its run.
  constexpr size_t kFirstRoom = size_t(64) << 10;
  auto size = static_cast<size_t>(FEnd - FStart.get());
  auto room = static_cast<size_t>(FLimit - FStart.get());
  room = std::max({2 * room, size + more + 256, kFirstRoom});
  auto start = std::make_unique_for_overwrite<char[]>(room);
  if (size > 0) std::memcpy(start.get(), FStart.get(), size);
  FStart = std::move(start);
  FEnd = FStart.get() + size;
  FLimit = FStart.get() + room;
}

// Eight bytes at a time: most texts are plain.
bool TJsonWriter::IsPlain(std::string_view text) {
  const char* bytes = text.data();
  size_t size = text.size();
  if (size < 4) {
    for (size_t i = 0; i < size; ++i) {
      auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') return false;
    }
    return true;
  }
  if (size < 8) {
    // The first four and the last four bytes, overlapping, in one word.
    uint32_t first, last;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    return !NeedsWork(first | uint64_t{last} << 32);
  }
  size_t i = 0;
  for (; i + 8 <= size; i += 8)
    if (NeedsWork(Load8(bytes + i))) return false;
  // The last eight bytes, some of them seen already.
  return i == size || !NeedsWork(Load8(bytes + size - 8));
}

void TJsonWriter::Value(std::string_view text) {
  if (IsPlain(text)) {
    Put(Prefix(text.size() + 2), '"', text, '"');
    return;
  }
  if (!IsAscii(text)) {
    FUtf8.clear();
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        FUtf8.push_back(c);
      } else {
        FUtf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        FUtf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
      }
    }
    text = FUtf8;
  }
  Escaped(text);
}

void TJsonWriter::Utf8Value(std::string_view text) {
  if (IsPlain(text))
    Put(Prefix(text.size() + 2), '"', text, '"');
  else
    Escaped(text);
}

void TJsonWriter::Escaped(std::string_view text) {
  // Six characters at most for a byte.
  char* out = Prefix(6 * text.size() + 2);
  *out++ = '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    char escape = ShortEscape(byte);
    if (escape == 0) {
      *out++ = c;
    } else if (escape != 'u') {
      *out++ = '\\';
      *out++ = escape;
    } else {
      out = PutText(out, "\\u00");
      out = PutHexByte(out, byte);
    }
  }
  *out++ = '"';
  Put(out);
}

}  // namespace ps
