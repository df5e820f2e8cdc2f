#pragma once
// The sizes and places of what a panel shows that the panel table does not give, as plain numbers
// in the panel's pixels, for every drawing of a patch (the sheet's and the window's): a button's
// height, a knob's diameter by its size, a slider's track, the buttons of a group and where each
// stands, a lamp, a meter, a connector, a stub's mark, and how far the rings of an assigned
// control stand out of it.
#include <array>
#include <string_view>

#include "knowledge/Panel.h"

namespace ps {

struct TRect {
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
};

inline constexpr double kButtonHeight = 13;
// A button's text baseline below its top; a display's below its middle.
inline constexpr double kButtonBaseline = 9.5;
inline constexpr double kDisplayBaselineDrop = 3;
inline constexpr double kSliderWidth = 10;
inline constexpr double kArrowWidth = 11;
// The widths of buttons whose panel gives none: of a radio group's, an on/off or push button, a
// flat one.
inline constexpr double kRadioWidth = 16;
inline constexpr double kToggleWidth = 20;
inline constexpr double kFlatWidth = 26;
inline constexpr double kLedRadius = 2.5;
inline constexpr double kMeterWidth = 4;
inline constexpr double kMeterHeight = 10;
// A label's baseline below its place.
inline constexpr int kLabelBaseline = 8;
// A connector: a dot on a box, a ring on a panel.
inline constexpr double kBoxJackRadius = 3.5;
inline constexpr double kPanelJackRadius = 5.2;
// Half the width of a stub's diamond.
inline constexpr double kStubMark = 3.5;
// How far a ring stands out of its control; a morph's ring around a knob's one stands out twice as far.
inline constexpr double kRingGap = 2;
// The arrow pair's texts, UTF-8.
inline constexpr std::array<std::string_view, 2> kArrowTexts = {"\xE2\x80\xB9", "\xE2\x80\xBA"};

double KnobDiameter(const TPanelControl& control);
double SliderLength(const TPanelControl& control);
// A button's width: the panel's, else one by its style.
double ButtonWidth(const TPanelControl& control);

// Whether the button control is one flat button showing the value's text (a flat or level shift
// button), not a group of buttons of their own texts.
bool IsFlatButton(const TPanelControl& control);
// The buttons the control shows: a radio group's (at least one), an arrow pair's two, else one.
int ButtonCount(const TPanelControl& control);
// The place of button i of the control standing at (x, y): a radio group in its rows and columns,
// neighbours sharing a border; an arrow pair side by side.
TRect ButtonRect(const TPanelControl& control, double x, double y, int i);
// The button the value lights: a radio group's by the value, an on/off button's when on; -1 for none.
int LitButton(const TPanelControl& control, int value);
// The text of button i: the panel's (bytes of the knowledge), an arrow (UTF-8); of a flat button,
// i is the value and none means the value's own text.
std::string_view ButtonText(const TPanelControl& control, int i);

// The place the control takes, standing at (x, y), for its hit area and its rings.
TRect ControlBounds(const TPanelControl& control, double x, double y);

}  // namespace ps
