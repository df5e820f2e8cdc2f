/*
 * Turns the sheet's palette colours into QColor and hands out the drawing's fonts. The fonts are
 * kept until the program ends, so the reference DrawingFont returns can be held.
 */
#include "window/DrawingStyle.h"

#include <algorithm>
#include <array>
#include <optional>

#include "report/drawing/DrawingPalette.h"

namespace ps {
namespace {

QColor Colour(TRgb rgb) { return {rgb.R, rgb.G, rgb.B}; }

}  // namespace

QColor ModuleColour(int colour) { return Colour(ModuleRgb(colour)); }

QColor ConnectorColour(std::string_view type) { return Colour(ConnectorRgb(type)); }

QColor TwoColourFill(std::string_view type) { return Colour(ConnectorFillRgb(type)); }

const QFont& DrawingFont(int pixels, bool bold) {
  // Made once: the drawing asks for its few fonts at every paint.
  static std::array<std::array<std::optional<QFont>, 2>, 32> fonts;
  // The second index is 0 for regular and 1 for bold. An entry stays empty until first asked for.
  std::optional<QFont>& font = fonts[static_cast<size_t>(std::clamp(pixels, 1, 31))][bold ? 1 : 0];
  if (!font) {
    font.emplace(QStringLiteral("DejaVu Sans"));
    font->setPixelSize(pixels);
    font->setBold(bold);
  }
  return *font;
}

}  // namespace ps
