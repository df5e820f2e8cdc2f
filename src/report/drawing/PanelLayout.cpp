/*
 * Works out the geometry and the button state of panel controls from their kind, style and size,
 * with no state of its own. ButtonCount, ButtonRect, ButtonText and LitButton share one button
 * index, so a drawing can walk a group by it. ButtonRect and ControlBounds both build on
 * ButtonWidth and the same one-pixel overlap, which keeps the bounds tight around the buttons; a
 * change to one needs the other.
 */
#include "report/drawing/PanelLayout.h"

#include <algorithm>

namespace ps {
namespace {

// Both tables are read by the enumerator's value without a range check, so their order and length
// must follow the enums.
constexpr double kKnobDiameter[] = {13, 17, 22, 13, 17};  // by TPanelKnobSize
constexpr double kSliderLength[] = {68, 74};              // by TPanelSliderSize

// The view points into the control's own Texts and is valid only while they stay unchanged. An
// index out of range gives an empty text.
std::string_view ListedText(const TPanelControl& control, int i) {
  return i >= 0 && static_cast<size_t>(i) < control.Texts.size() ? std::string_view(control.Texts[static_cast<size_t>(i)])
                                                                  : std::string_view();
}

}  // namespace

double KnobDiameter(const TPanelControl& control) { return kKnobDiameter[static_cast<size_t>(control.KnobSize)]; }

double SliderLength(const TPanelControl& control) { return kSliderLength[static_cast<size_t>(control.SliderSize)]; }

double ButtonWidth(const TPanelControl& control) {
  if (control.Width > 0) return control.Width;
  switch (control.ButtonStyle) {
    case TPanelButtonStyle::Radio: return kRadioWidth;
    case TPanelButtonStyle::Text:
    case TPanelButtonStyle::Push: return kToggleWidth;
    case TPanelButtonStyle::IncDec: return kArrowWidth;
    case TPanelButtonStyle::Flat:
    case TPanelButtonStyle::LevelShift: break;
  }
  return kFlatWidth;
}

bool IsFlatButton(const TPanelControl& control) {
  return control.ButtonStyle == TPanelButtonStyle::Flat || control.ButtonStyle == TPanelButtonStyle::LevelShift;
}

int ButtonCount(const TPanelControl& control) {
  if (control.ButtonStyle == TPanelButtonStyle::Radio) return std::max(control.Count, 1);
  return control.ButtonStyle == TPanelButtonStyle::IncDec ? 2 : 1;
}

TRect ButtonRect(const TPanelControl& control, double x, double y, int i) {
  // The second arrow starts 10 pixels after the first, so the two share a border.
  if (control.ButtonStyle == TPanelButtonStyle::IncDec) return {i == 0 ? x : x + kArrowWidth - 1, y, kArrowWidth, kButtonHeight};
  double width = ButtonWidth(control);
  if (control.ButtonStyle != TPanelButtonStyle::Radio) return {x, y, width, kButtonHeight};
  // At least one column, as the count divides below.
  int columns = std::max(control.Columns, 1);
  // Buttons fill row by row. At width 16 in 4 columns, button 5 is in column 1 of row 1, at x +
  // 15, y + 12.
  return {x + (i % columns) * (width - 1), y + (i / columns) * (kButtonHeight - 1), width, kButtonHeight};
}

// A radio group's value is returned unclamped, so one beyond the last button matches none. Push,
// arrow and flat buttons never light.
int LitButton(const TPanelControl& control, int value) {
  if (control.ButtonStyle == TPanelButtonStyle::Radio) return value;
  return control.ButtonStyle == TPanelButtonStyle::Text && value > 0 ? 0 : -1;
}

std::string_view ButtonText(const TPanelControl& control, int i) {
  switch (control.ButtonStyle) {
    case TPanelButtonStyle::IncDec: return i == 0 || i == 1 ? kArrowTexts[static_cast<size_t>(i)] : std::string_view();
    case TPanelButtonStyle::Text:
    case TPanelButtonStyle::Push: return i == 0 ? ListedText(control, 0) : std::string_view();
    case TPanelButtonStyle::Radio:
    case TPanelButtonStyle::Flat:
    case TPanelButtonStyle::LevelShift: break;
  }
  return ListedText(control, i);
}

TRect ControlBounds(const TPanelControl& control, double x, double y) {
  switch (control.Kind) {
    case TPanelControlKind::Knob: return {x, y, KnobDiameter(control), KnobDiameter(control)};
    case TPanelControlKind::Slider: return {x, y, kSliderWidth, SliderLength(control)};
    case TPanelControlKind::Selector: return {x, y, double(control.Width), double(control.Height)};
    case TPanelControlKind::Field: return {x, y, double(control.Width), kButtonHeight};
    case TPanelControlKind::Button: break;
  }
  // From here on the control is a button.
  double width = ButtonWidth(control);
  if (control.ButtonStyle == TPanelButtonStyle::IncDec) return {x, y, 2 * kArrowWidth - 1, kButtonHeight};
  if (control.ButtonStyle != TPanelButtonStyle::Radio) return {x, y, width, kButtonHeight};
  int count = std::max(control.Count, 1), columns = std::max(control.Columns, 1);
  // A group smaller than a row is only as wide as its buttons, and a part-filled row counts as a
  // whole one.
  int across = std::min(count, columns), down = (count + columns - 1) / columns;
  // The 1 added back is the last button's own border: 6 buttons of width 16 in 4 columns take 4 *
  // 15 + 1 = 61 by 2 * 12 + 1 = 25.
  return {x, y, across * (width - 1) + 1, down * (kButtonHeight - 1) + 1};
}

}  // namespace ps
