#pragma once
// The colours and fonts of the window's drawing, those the patch sheet draws in; the palettes of
// modules, connectors and rings are the sheet's own (DrawingPalette.h).
#include <QColor>
#include <QFont>
#include <string_view>

#include "report/drawing/DrawingPalette.h"

namespace ps {

namespace ink {
inline const QColor kText(0x1d, 0x23, 0x2b);
// Borders, tracks, the type's label.
inline const QColor kGrey(0x5d, 0x66, 0x73);
inline const QColor kDark(0x3a, 0x41, 0x4b);
inline const QColor kLabel(0x2a, 0x30, 0x38);
// A module the knowledge does not describe, a stub.
inline const QColor kFault(0xb0, 0x30, 0x30);
inline const QColor kButton(0xee, 0xf0, 0xf3);
inline const QColor kButtonLit(0xf2, 0xc8, 0x4b);
// A display's text on its dark face.
inline const QColor kDisplayText(0xa8, 0xe6, 0xa0);
inline const QColor kLamp(0x4f, 0x9d, 0x4f);
inline const QColor kPicture(0x9a, 0xa3, 0xad);
// The rings of a control a knob turns, a morph moves.
inline const QColor kRingKnob(kKnobRingRgb.R, kKnobRingRgb.G, kKnobRingRgb.B);
inline const QColor kRingMorph(kMorphRingRgb.R, kMorphRingRgb.G, kMorphRingRgb.B);
}  // namespace ink

// The fill of a module of that colour number, 0 to 24 (the others as their remainder).
QColor ModuleColour(int colour);
// The colour of a connector type as the knowledge names it ("red", "blue", "yellow", "orange";
// grey for any other), and the fill of a panel's ring of two colours ("blue_red").
QColor ConnectorColour(std::string_view type);
QColor TwoColourFill(std::string_view type);

// DejaVu Sans, the font the sheet measures its names in, that many pixels high (1 to 31).
const QFont& DrawingFont(int pixels, bool bold = false);

}  // namespace ps
