#include "report/drawing/DrawingPalette.h"

namespace ps {

TRgb ModuleRgb(int colour) {
  return kModulePalette[static_cast<size_t>(((colour % kModuleColourCount) + kModuleColourCount) % kModuleColourCount)];
}

TRgb ConnectorRgb(std::string_view type) {
  // The plain colours come first: a type of two starts with one of them.
  for (const TConnectorColour& colour : kConnectorColours)
    if (colour.Second.empty() && type.starts_with(colour.Type)) return colour.Rgb;
  return kOtherConnectorRgb;
}

TRgb ConnectorFillRgb(std::string_view type) {
  for (const TConnectorColour& colour : kConnectorColours)
    if (!colour.Second.empty() && type == colour.Type) return colour.Fill;
  return {0xff, 0xff, 0xff};
}

}  // namespace ps
