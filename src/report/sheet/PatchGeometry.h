#pragma once
// The picture of a patch as plain data: every module of an area a box at its grid place, its
// connectors on its edges, every cable a curve between two connectors. All measures are in grid
// units (a column is 1 wide, a row 1 high), so that the sheet and the window scale them as they
// draw. Names are views into the patch and its knowledge, valid while both are.
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TCable;
class TModule;
class TPatch;

struct TPoint {
  double X = 0;
  double Y = 0;
};

struct TConnectorPoint {
  std::string_view Name;
  // The knowledge's connector type: "red", "blue", "yellow", "blue_red", "yellow_orange"; empty
  // where the knowledge gives none.
  std::string_view Type;
  TPoint At;
};

// A box spans this much of its column, leaving a gutter to the next one for the cables.
inline constexpr double kModuleWidth = 0.88;

// The scale both views draw at, for which the labels are fitted: a column this many pixels wide,
// a row this many high; a module's name set kNameSize pixels high from kNameInset right of its
// box's left end, its type kTypeSize high, ending kTypeInset left of the box's right end in a box
// one row high, kLabelGap right of the name (below the name in a higher box). The labels are in
// DejaVu Sans (LabelWidth.h).
inline constexpr double kColumnPixels = 150;
inline constexpr double kRowPixels = 20;
inline constexpr double kNameSize = 11;
inline constexpr double kTypeSize = 9;
inline constexpr double kNameInset = 7;
inline constexpr double kTypeInset = 6;
inline constexpr double kLabelGap = 5;

// The end of a cable at a connector the knowledge does not list for its module: a short line out
// of the box's edge (left for an input, right for an output) to a marked point in the gutter,
// where the cable ends. Cables at the same unlisted connector share the stub.
struct TStub {
  int Connector = 0;
  bool Output = false;
  // On the box's edge, between the listed connectors.
  TPoint Edge;
  TPoint At;
};

struct TModuleBox {
  const TModule* Module = nullptr;
  int Index = 0;
  int Column = 0;
  int Row = 0;
  // The top left corner as drawn: (Column, Row), moved right and down a little for a module
  // stored at the same place as one before it.
  TPoint At;
  // Into TAreaGeometry::Modules: the first module stored at this one's place, or -1.
  int SamePlaceAs = -1;
  // The knowledge's height; 1 for a type the knowledge does not describe (or gives no height).
  int Height = 1;
  int Color = 0;
  // False for a type the knowledge does not describe: drawn all the same, and marked.
  bool Described = true;
  std::string_view ShortName;
  std::string_view Name;
  // The start of Name that fits in the box beside its type label; where it is not all of it
  // (NameClipped), "…" follows it and the whole name shows on hover.
  std::string_view ShownName;
  bool NameClipped = false;
  // Along the left edge (at At.X), top to bottom, in the knowledge's order; outputs along the
  // right edge (at At.X + kModuleWidth).
  std::vector<TConnectorPoint> Inputs;
  std::vector<TConnectorPoint> Outputs;
  // The ends at connectors the knowledge does not list, by edge and connector number.
  std::vector<TStub> Stubs;
};

// A quadratic curve from From over Control to To: sagging below its ends as a cable hangs, or, for
// an in-in cable between two connectors of one module, bowing out of the module's left edge.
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
  // In drawing order: by column, then by row; modules at the same place in the file's order.
  std::vector<TModuleBox> Modules;
  std::vector<TCablePath> Cables;
  // Cables with an end at no module of the area, which cannot be drawn.
  int LooseCables = 0;
  // The extent of the boxes at their grid places: columns 0 .. Columns - 1, rows 0 .. Rows - 1
  // (a moved box's rows included).
  int Columns = 0;
  int Rows = 0;
  // What is drawn lies between Left and Right: Left is 0 unless a stub or a bowed cable reaches
  // left of column 0; Right is the right end of the last column's boxes unless a moved box or a
  // stub reaches further.
  double Left = 0;
  double Right = 0;

  // The box of the module with that index, or none.
  const TModuleBox* FindBox(int moduleIndex) const;
};

struct TPatchGeometry {
  TAreaGeometry VA;
  TAreaGeometry FX;
};

// The type's label on its box: its short name, or "type N ?" for a type the knowledge does not
// describe.
std::string TypeLabel(const TModuleBox& box);

TAreaGeometry MakeAreaGeometry(const TPatch& patch, int location);
TPatchGeometry MakePatchGeometry(const TPatch& patch);

}  // namespace ps
