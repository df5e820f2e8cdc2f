/*
 * Turns texts of one byte per character into JSON strings and holds the table of digit pairs that
 * PutHexByte copies from.
 */
#include "app/JsonWriter.h"

namespace ps {
namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool IsAscii(std::string_view text) {
  size_t i = 0;
  for (uint64_t word; i + 8 <= text.size(); i += 8) {
    std::memcpy(&word, text.data() + i, 8);
    // A top bit set in any of the eight bytes shows here, whatever the machine's byte order.
    if (word & kHighBits) return false;
  }
  for (; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  return true;
}

}  // namespace

// The pair of a byte starts at twice its value: 0x2F is at offset 94. The 256 pairs and the
// closing null make 513.
const char TJsonWriter::kHexPairs[513] = {
#define PS_HEX_ROW(h) h "0" h "1" h "2" h "3" h "4" h "5" h "6" h "7" h "8" h "9" h "A" h "B" h "C" h "D" h "E" h "F"
    PS_HEX_ROW("0") PS_HEX_ROW("1") PS_HEX_ROW("2") PS_HEX_ROW("3") PS_HEX_ROW("4") PS_HEX_ROW("5") PS_HEX_ROW("6")
        PS_HEX_ROW("7") PS_HEX_ROW("8") PS_HEX_ROW("9") PS_HEX_ROW("A") PS_HEX_ROW("B") PS_HEX_ROW("C")
            PS_HEX_ROW("D") PS_HEX_ROW("E") PS_HEX_ROW("F")
#undef PS_HEX_ROW
};

void TJsonWriter::Value(std::string_view text) {
  if (!IsAscii(text)) {
    FUtf8.clear();
    for (char c : text) {
      auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        FUtf8.push_back(c);
      } else {
        // For example, 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        FUtf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        FUtf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
      }
    }
    text = FUtf8;
  }
  FWriter.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace ps
