#pragma once
// The picture of a patch as plain data, in the editor's pixels: every module of an area at its
// grid place (a column kColumnPitch wide, a row kRowHeight high), drawn as its panel where the
// panel table has one, else as a box with its connectors on its edges; every cable a curve between
// two connector centres. The sheet and the window draw from it, each at its own scale. Names are
// views into the patch and its knowledge, valid while both are; panels point into the panel table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TCable;
class TDisplayRules;
class TModule;
class TPanelTable;
class TParamSet;
class TPatch;
struct TDisplayRow;
struct TPanel;
struct TPanelControl;

struct TPoint {
  double X = 0;
  double Y = 0;
};

// The module width of every panel and box, the gap beside it for the cables, a row's height and
// a connector's size (the panel gives a connector's top left corner, the cables meet its centre).
inline constexpr double kPanelWidth = 255;
inline constexpr double kColumnGap = 20;
inline constexpr double kColumnPitch = kPanelWidth + kColumnGap;
// The share of its column a module spans, for a drawing at a scale of its own.
inline constexpr double kModuleWidth = kPanelWidth / kColumnPitch;
inline constexpr double kRowHeight = 15;
inline constexpr double kConnectorSize = 13;

// The labels of a module's name and type, for which the names are fitted (in DejaVu Sans,
// LabelWidth.h). A box: its name set kNameSize pixels high from kNameInset right of its left end,
// its type kTypeSize high, ending kTypeInset left of its right end in a box one row high, kLabelGap
// right of the name (below the name in a higher box). A panel's title bar: its name kPanelNameSize
// high from kPanelNameInset, its type kPanelTypeSize high kLabelGap right of the name, both left of the
// first item of the panel's top kPanelTitleHeight pixels.
inline constexpr double kNameSize = 11;
inline constexpr double kTypeSize = 9;
inline constexpr double kNameInset = 7;
inline constexpr double kPanelNameInset = 3;
inline constexpr double kTypeInset = 6;
inline constexpr double kLabelGap = 5;
inline constexpr double kPanelNameSize = 10;
inline constexpr double kPanelTypeSize = 8;
inline constexpr double kPanelTitleHeight = 12;

struct TConnectorPoint {
  std::string_view Name;
  // The knowledge's connector type: "red", "blue", "yellow", "blue_red", "yellow_orange"; empty
  // where the knowledge gives none.
  std::string_view Type;
  // The centre.
  TPoint At;
};

// The end of a cable at a connector the knowledge does not list for its module: a short line out
// of the module's edge (left for an input, right for an output) to a marked point in the gap,
// where the cable ends. Cables at the same unlisted connector share the stub.
struct TStub {
  int Connector = 0;
  bool Output = false;
  // On the module's edge, between the places of the listed connectors along it.
  TPoint Edge;
  TPoint At;
};

// A control of a panel where it stands, with the value it shows: that of the active variation
// for a parameter, the module's for a mode.
struct TControlPlace {
  const TPanelControl* Control = nullptr;
  // The top left corner.
  TPoint At;
  // -1 where the file stores no such value.
  int Value = -1;
  // The value's display rule, or none.
  const TDisplayRow* Row = nullptr;
  // The values the control covers: its display rule's range, else 0 .. 127.
  int Low = 0;
  int High = 127;
  // A knob whose middle value stands at the top (KnobAngle).
  bool Bipolar = false;
  // A knob's pointer, in degrees clockwise from the top.
  double Angle = 0;
};

struct TModuleBox {
  const TModule* Module = nullptr;
  int Index = 0;
  int Column = 0;
  int Row = 0;
  // The top left corner as drawn: the grid place, moved right and down a little for a module
  // stored at the same place as one before it.
  TPoint At;
  // Into TAreaGeometry::Modules: the first module stored at this one's place, or -1.
  int SamePlaceAs = -1;
  // In rows: the panel's; else the knowledge's, 1 for a type the knowledge does not describe (or
  // gives no height).
  int Height = 1;
  int Color = 0;
  // False for a type the knowledge does not describe: drawn all the same, and marked.
  bool Described = true;
  // The panel the module is drawn as; none: a box.
  const TPanel* Panel = nullptr;
  // The module's parameters in the area, or none; the values of the active variation in them.
  const TParamSet* Params = nullptr;
  std::span<const uint8_t> ActiveValues;
  std::string_view ShortName;
  std::string_view Name;
  // The start of Name that fits beside its type label; where it is not all of it (NameClipped),
  // "…" follows it and the whole name shows on hover. A panel whose title bar has no room for the
  // type label leaves it out (TypeShown).
  std::string_view ShownName;
  bool NameClipped = false;
  bool TypeShown = true;
  // By connector number, as the knowledge lists them: at their panel places, or along the left
  // edge (inputs) and the right edge (outputs) of a box, top to bottom.
  std::vector<TConnectorPoint> Inputs;
  std::vector<TConnectorPoint> Outputs;
  // The ends at connectors the knowledge does not list, by edge and connector number.
  std::vector<TStub> Stubs;
  // The panel's controls in its order.
  std::vector<TControlPlace> Controls;

  double Width() const { return kPanelWidth; }
  double PixelHeight() const { return Height * kRowHeight; }
};

// A quadratic curve from From over Control to To: sagging below its ends as a cable hangs, more
// for a longer one, or, for an in-in cable between two connectors of one module, bowed out to one
// side (left of a chain down the module, above a chain across it).
struct TCablePath {
  const TCable* Cable = nullptr;
  int Color = 0;
  // Both ends inputs: drawn dashed.
  bool InIn = false;
  // Indexes into TAreaGeometry::Modules.
  int FromBox = -1;
  int ToBox = -1;
  // Into the box's Stubs where that end's connector is not listed, else -1.
  int FromStub = -1;
  int ToStub = -1;
  TPoint From;
  TPoint Control;
  TPoint To;
};

struct TAreaGeometry {
  int Location = 0;  // 1 VA, 0 FX
  // The variation whose values the controls show.
  int ActiveVariation = 0;
  // In drawing order: by column, then by row; modules at the same place in the file's order.
  std::vector<TModuleBox> Modules;
  std::vector<TCablePath> Cables;
  // Cables with an end at no module of the area, which cannot be drawn.
  int LooseCables = 0;
  // The grid places the modules take: columns 0 .. Columns - 1, rows 0 .. Rows - 1 (a moved
  // module's rows included).
  int Columns = 0;
  int Rows = 0;
  // What is drawn, in pixels: the modules, the stubs and the cables' curves.
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;

  // The box of the module with that index, or none.
  const TModuleBox* FindBox(int moduleIndex) const;
};

struct TPatchGeometry {
  TAreaGeometry VA;
  TAreaGeometry FX;
};

// What a drawing knows beyond the module knowledge; each may be none. Borrowed.
struct TDrawingKnowledge {
  const TPanelTable* Panels = nullptr;
  // For the ranges of the controls and which knobs are bipolar.
  const TDisplayRules* Rules = nullptr;
};

// The type's label on its box: its short name, or "type N ?" for a type the knowledge does not
// describe.
std::string TypeLabel(const TModuleBox& box);

// A knob's pointer for value: Low at -135 degrees, High at 135; a bipolar knob's middle value,
// Low + (High - Low + 1) / 2, straight up (64 of 0 .. 127), the values either side spread evenly
// over their half.
double KnobAngle(int value, int low, int high, bool bipolar);

TAreaGeometry MakeAreaGeometry(const TPatch& patch, int location, const TDrawingKnowledge& knowledge = {});
TPatchGeometry MakePatchGeometry(const TPatch& patch, const TDrawingKnowledge& knowledge = {});

}  // namespace ps
