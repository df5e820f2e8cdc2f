#include "window/DrawingStyle.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ps {

QColor ModuleColour(int colour) {
  static constexpr std::array<QRgb, 25> kPalette = {
      0xe4e7ec, 0xe2dab5, 0xd6ebcb, 0xb5e2ca, 0xcbe2eb, 0xbab5e2, 0xe9cbeb, 0xe2b5c0, 0xebddcb,
      0xd0e2b5, 0xcbebd2, 0xb5e1e2, 0xcbcfeb, 0xd4b5e2, 0xebcbdb, 0xe2c4b5, 0xe6ebcb, 0xb6e2b5,
      0xcbebe4, 0xb5c6e2, 0xd9cbeb, 0xe2b5d6, 0xebcdcb, 0xe2deb5, 0xd3ebcb};
  return QColor::fromRgb(kPalette[static_cast<size_t>(((colour % 25) + 25) % 25)]);
}

QColor ConnectorColour(std::string_view type) {
  if (type.starts_with("red")) return {0xd8, 0x3a, 0x34};
  if (type.starts_with("blue")) return {0x2f, 0x62, 0xc9};
  if (type.starts_with("yellow")) return {0xe8, 0xc2, 0x1a};
  if (type.starts_with("orange")) return {0xef, 0x8a, 0x1a};
  return ink::kPicture;
}

QColor TwoColourFill(std::string_view type) {
  if (type == "blue_red") return {0xf0, 0xb8, 0xb5};
  if (type == "yellow_orange") return {0xf7, 0xcf, 0x9f};
  return Qt::white;
}

const QFont& DrawingFont(int pixels, bool bold) {
  // Made once: the drawing asks for its few fonts at every paint.
  static std::array<std::array<std::optional<QFont>, 2>, 32> fonts;
  std::optional<QFont>& font = fonts[static_cast<size_t>(std::clamp(pixels, 1, 31))][bold ? 1 : 0];
  if (!font) {
    font.emplace(QStringLiteral("DejaVu Sans"));
    font->setPixelSize(pixels);
    font->setBold(bold);
  }
  return *font;
}

}  // namespace ps
