/*
 * Writes a cable colour as style sheet text and turns a patch description's visibility flags into
 * an array indexed by colour number.
 */
#include "report/sheet/CablePalette.h"

#include "format/PatchDescription.h"

namespace ps {

std::string HexColour(TRgb colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "#";
  for (uint8_t part : {colour.R, colour.G, colour.B}) {
    // High half first: 0x2f gives "2f", and 0x0a keeps its leading zero.
    hex.push_back(kDigits[part >> 4]);
    hex.push_back(kDigits[part & 0x0F]);
  }
  return hex;
}

std::array<bool, kCableColourCount> VisibleCableColours(const TPatchDescription* d) {
  if (d == nullptr) return {true, true, true, true, true, true, true, true};
  // The flags stand in the order of kCableColourNames, since callers index by colour number.
  return {d->RedVisible,   d->BlueVisible,   d->YellowVisible, d->OrangeVisible,
          d->GreenVisible, d->PurpleVisible, d->WhiteVisible,  true};
}

}  // namespace ps
