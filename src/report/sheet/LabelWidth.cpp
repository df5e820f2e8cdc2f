/*
 * Sums per-byte advances from a fixed table in font units and scales the total to the requested
 * size, so measuring a label needs no font at run time.
 */
#include "report/sheet/LabelWidth.h"

#include <array>
#include <cstdint>

namespace ps {
namespace {

constexpr double kUnitsPerEm = 2048;
constexpr double kEllipsisAdvance = 2048;

// The advance widths of U+0020 to U+00FF in font units; U+007F to U+009F have no glyph of their
// own and take the font's replacement.
constexpr std::array<uint16_t, 224> kAdvance = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690,  // 20
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,  // 30
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612,  // 40
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,  // 50
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253,  // 60
    1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716, 1229,  // 70
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,  // 80
    1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229, 1229,  // 90
    651, 821, 1303, 1303, 1303, 1303, 690, 1024, 1024, 2048, 965, 1253, 1716, 739, 2048, 1024,  // A0
    1024, 1716, 821, 821, 1024, 1303, 1303, 651, 1024, 821, 965, 1253, 1985, 1985, 1985, 1087,  // B0
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604, 604, 604, 604,  // C0
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,  // D0
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569, 569, 569, 569,  // E0
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,  // F0
};

// The case matters to the width: 'f' advances 721 units, 'F' 1178.
constexpr char kLowerHexDigits[] = "0123456789abcdef";

// Needs c at 0x20 or above, as a lower byte would index before the table; 0xFF reaches the last
// entry, 223.
double Advance(unsigned char c) { return kAdvance[c - 0x20]; }

}  // namespace

// Widths simply add up, which lets FitName measure a name one byte at a time.
double LabelWidth(std::string_view bytes, double size) {
  double units = 0;
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xE9 would otherwise be negative and miss its entry,
    // 201.
    auto byte = static_cast<unsigned char>(c);
    // Tested before the control range, which holds both bytes too and would count them as four
    // characters: 0x1F gives 690 + 1212 + 1303 + 721 = 3926 units.
    if (byte == '\t' || byte == '\n')
      units += Advance(' ');
    else if (byte < 0x20 || byte == 0x7F)
      units += Advance('\\') + Advance('x') + Advance(kLowerHexDigits[byte >> 4]) + Advance(kLowerHexDigits[byte & 15]);
    else
      units += Advance(byte);
  }
  return units * size / kUnitsPerEm;
}

// The character lies beyond the table's U+00FF, hence its own constant; at one em, its width
// equals size.
double EllipsisWidth(double size) { return kEllipsisAdvance * size / kUnitsPerEm; }

}  // namespace ps
