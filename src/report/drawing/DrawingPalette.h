#pragma once
// The colours every drawing of a patch (the sheet's and the window's) paints modules, connectors
// and the rings of assigned controls in, as RGB numbers; the cables' are in CablePalette.h.
#include <array>
#include <string_view>

#include "report/sheet/CablePalette.h"

namespace ps {

// A module's fill by its colour number, 0 to 24.
inline constexpr int kModuleColourCount = 25;
inline constexpr std::array<TRgb, kModuleColourCount> kModulePalette = {
    TRgb{0xe4, 0xe7, 0xec}, TRgb{0xe2, 0xda, 0xb5}, TRgb{0xd6, 0xeb, 0xcb}, TRgb{0xb5, 0xe2, 0xca}, TRgb{0xcb, 0xe2, 0xeb},
    TRgb{0xba, 0xb5, 0xe2}, TRgb{0xe9, 0xcb, 0xeb}, TRgb{0xe2, 0xb5, 0xc0}, TRgb{0xeb, 0xdd, 0xcb}, TRgb{0xd0, 0xe2, 0xb5},
    TRgb{0xcb, 0xeb, 0xd2}, TRgb{0xb5, 0xe1, 0xe2}, TRgb{0xcb, 0xcf, 0xeb}, TRgb{0xd4, 0xb5, 0xe2}, TRgb{0xeb, 0xcb, 0xdb},
    TRgb{0xe2, 0xc4, 0xb5}, TRgb{0xe6, 0xeb, 0xcb}, TRgb{0xb6, 0xe2, 0xb5}, TRgb{0xcb, 0xeb, 0xe4}, TRgb{0xb5, 0xc6, 0xe2},
    TRgb{0xd9, 0xcb, 0xeb}, TRgb{0xe2, 0xb5, 0xd6}, TRgb{0xeb, 0xcd, 0xcb}, TRgb{0xe2, 0xde, 0xb5}, TRgb{0xd3, 0xeb, 0xcb}};

// The fill of a module of that colour number (any other as its remainder).
TRgb ModuleRgb(int colour);

// The connector types the knowledge names, each drawn in its colour; a type of two colours
// ("blue_red") as the first with the second as its rim, a panel's ring of it tinted inside.
struct TConnectorColour {
  std::string_view Type;
  TRgb Rgb;
  // Of a type of two colours: the second colour's type, and a panel ring's tint.
  std::string_view Second = {};
  TRgb Fill = {0xff, 0xff, 0xff};
};
inline constexpr std::array<TConnectorColour, 6> kConnectorColours = {
    TConnectorColour{"red", {0xd8, 0x3a, 0x34}},
    TConnectorColour{"blue", {0x2f, 0x62, 0xc9}},
    TConnectorColour{"yellow", {0xe8, 0xc2, 0x1a}},
    TConnectorColour{"orange", {0xef, 0x8a, 0x1a}},
    TConnectorColour{"blue_red", {0x2f, 0x62, 0xc9}, "red", {0xf0, 0xb8, 0xb5}},
    TConnectorColour{"yellow_orange", {0xe8, 0xc2, 0x1a}, "orange", {0xf7, 0xcf, 0x9f}}};
// A connector of any other type.
inline constexpr TRgb kOtherConnectorRgb = {0x9a, 0xa3, 0xad};

// The colour of a connector type by its first colour ("blue_red" is blue), the other colour for
// any type that starts with none.
TRgb ConnectorRgb(std::string_view type);
// The tint inside a panel's ring of the type: of two colours its own, else white.
TRgb ConnectorFillRgb(std::string_view type);

// The rings of a control a knob turns, a morph moves.
inline constexpr TRgb kKnobRingRgb = {0xe8, 0x59, 0x0c};
inline constexpr TRgb kMorphRingRgb = {0x8a, 0x3f, 0xfc};

}  // namespace ps
