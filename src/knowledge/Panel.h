#pragma once
// One module's panel as the editor draws it: its size and every item on it. Places are the top
// left corner of the item in pixels from the panel's top left corner, x to the right, y down.
// Each list holds its items in file order.
#include <cstdint>
#include <string>
#include <vector>

namespace ps {

// The colour of a connector, as the module knowledge's InputTypes and OutputTypes name it.
enum class TPanelColour : uint8_t { Red, Blue, Yellow, BlueRed, YellowOrange };

enum class TPanelRefKind : uint8_t { Param, Mode };

// A parameter or a mode of the module, by its 0-based index in the knowledge's Params or Modes.
struct TPanelRef {
  TPanelRefKind Kind = TPanelRefKind::Param;
  int32_t Index = 0;

  bool operator==(const TPanelRef&) const = default;
};

struct TPanelConnector {
  bool IsInput = true;
  int32_t X = 0;
  int32_t Y = 0;
  // Into the knowledge's Inputs or Outputs.
  int32_t Index = 0;
  TPanelColour Colour = TPanelColour::Red;
};

enum class TPanelControlKind : uint8_t { Knob, Slider, Button, Selector, Field };
enum class TPanelKnobSize : uint8_t { Small, Medium, Big, Reset, ResetMedium };
enum class TPanelSliderSize : uint8_t { Normal, Seq };
// Radio: one of Count buttons; Text: on/off; Push: momentary; Flat: one button stepping through
// its texts; IncDec: an arrow pair; LevelShift: the output level type button.
enum class TPanelButtonStyle : uint8_t { Radio, Text, Push, Flat, IncDec, LevelShift };

// A control showing one parameter or mode. The fields below Ref hold what its kind gives; the
// others keep their defaults.
struct TPanelControl {
  TPanelControlKind Kind = TPanelControlKind::Knob;
  int32_t X = 0;
  int32_t Y = 0;
  TPanelRef Ref;
  TPanelKnobSize KnobSize = TPanelKnobSize::Small;
  TPanelSliderSize SliderSize = TPanelSliderSize::Normal;
  TPanelButtonStyle ButtonStyle = TPanelButtonStyle::Radio;
  // Button: the buttons; selector: the pictures to choose from.
  int32_t Count = 0;
  // Button: the columns the buttons stand in.
  int32_t Columns = 0;
  // Button: of each button, 0 when not given (neighbouring radio buttons share their border, so
  // button i of a row starts at X + i * (Width - 1)); selector and field: of the whole control.
  int32_t Width = 0;
  // Selector.
  int32_t Height = 0;
  // Button: radio, one per button; flat, one per value; text and push, one label; may be empty.
  std::vector<std::string> Texts;
  // Field: the refs its shown text depends on.
  std::vector<TPanelRef> Dependencies;
};

struct TPanelLabel {
  int32_t X = 0;
  int32_t Y = 0;
  std::string Text;
};

// Vu: a level meter.
enum class TPanelLedStyle : uint8_t { Green, Seq, Vu };

struct TPanelLed {
  int32_t X = 0;
  int32_t Y = 0;
  TPanelLedStyle Style = TPanelLedStyle::Green;
  int32_t Group = 0;
  int32_t Index = 0;
};

enum class TPanelLineDirection : uint8_t { Horizontal, Vertical };
enum class TPanelLineWeight : uint8_t { Thin, Thick };

struct TPanelLine {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Length = 0;
  TPanelLineDirection Direction = TPanelLineDirection::Horizontal;
  TPanelLineWeight Weight = TPanelLineWeight::Thin;
};

// A drawn curve or picture display.
struct TPanelGraph {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

enum class TPanelOtherKind : uint8_t { Bitmap, Frame, Trig1, Trig2, Box, Amplifier };

struct TPanelOther {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  TPanelOtherKind What = TPanelOtherKind::Bitmap;
};

struct TPanel {
  int32_t ModuleType = 0;
  std::string ShortName;
  int32_t Width = 0;
  int32_t Height = 0;
  // Height in module rows.
  int32_t Rows = 0;
  std::vector<TPanelConnector> Connectors;
  std::vector<TPanelControl> Controls;
  std::vector<TPanelLabel> Labels;
  std::vector<TPanelLed> Leds;
  std::vector<TPanelLine> Lines;
  std::vector<TPanelGraph> Graphs;
  std::vector<TPanelOther> Others;
};

}  // namespace ps
