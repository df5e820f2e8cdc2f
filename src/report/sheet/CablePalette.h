#pragma once
// The eight cable colours: their names, the colours the sheet and the window draw them in, and
// which of them a patch shows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

class TPatchDescription;

inline constexpr int kCableColourCount = 8;

// By colour number; the last colour has no name of its own.
inline constexpr std::array<std::string_view, kCableColourCount> kCableColourNames = {
    "red", "blue", "yellow", "orange", "green", "purple", "white", "colour 7"};

struct TRgb {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};

inline constexpr std::array<TRgb, kCableColourCount> kCablePalette = {
    TRgb{0xe0, 0x34, 0x2c}, TRgb{0x2f, 0x62, 0xc9}, TRgb{0xe8, 0xc2, 0x1a}, TRgb{0xef, 0x8a, 0x1a},
    TRgb{0x2f, 0x9e, 0x44}, TRgb{0x8e, 0x44, 0xc9}, TRgb{0xf4, 0xf4, 0xf4}, TRgb{0x9a, 0xa3, 0xad}};

// The colour as a style sheet writes it: "#rrggbb", lower case.
std::string HexColour(TRgb colour);

// The colours the patch description shows; all where there is none. The last colour always.
std::array<bool, kCableColourCount> VisibleCableColours(const TPatchDescription* description);

}  // namespace ps
