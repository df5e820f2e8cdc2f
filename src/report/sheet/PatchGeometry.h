#pragma once
// The picture of a patch as plain data: every module of an area a box at its grid place, its
// connectors on its edges, every cable a curve between two connectors. All measures are in grid
// units (a column is 1 wide, a row 1 high), so that the sheet and the window scale them as they
// draw. Names are views into the patch and its knowledge, valid while both are.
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

struct TModuleBox {
  const TModule* Module = nullptr;
  int Index = 0;
  int Column = 0;
  int Row = 0;
  // The knowledge's height; 1 for a type the knowledge does not describe (or gives no height).
  int Height = 1;
  int Color = 0;
  // False for a type the knowledge does not describe: drawn all the same, and marked.
  bool Described = true;
  std::string_view ShortName;
  std::string_view Name;
  // Along the left edge (at Column), top to bottom, in the knowledge's order; outputs along the
  // right edge (at Column + kModuleWidth).
  std::vector<TConnectorPoint> Inputs;
  std::vector<TConnectorPoint> Outputs;
};

// A quadratic curve from From over Control to To, sagging below its ends as a cable hangs.
struct TCablePath {
  const TCable* Cable = nullptr;
  int Color = 0;
  // Both ends inputs: drawn dashed.
  bool InIn = false;
  // Indexes into TAreaGeometry::Modules.
  int FromBox = -1;
  int ToBox = -1;
  TPoint From;
  TPoint Control;
  TPoint To;
};

struct TAreaGeometry {
  int Location = 0;  // 1 VA, 0 FX
  // In drawing order: by column, then by row.
  std::vector<TModuleBox> Modules;
  std::vector<TCablePath> Cables;
  // Cables with an end at no module of the area, which cannot be drawn.
  int LooseCables = 0;
  // The extent of the boxes: columns 0 .. Columns - 1, rows 0 .. Rows - 1.
  int Columns = 0;
  int Rows = 0;

  // The box of the module with that index, or none.
  const TModuleBox* FindBox(int moduleIndex) const;
};

struct TPatchGeometry {
  TAreaGeometry VA;
  TAreaGeometry FX;
};

TAreaGeometry MakeAreaGeometry(const TPatch& patch, int location);
TPatchGeometry MakePatchGeometry(const TPatch& patch);

}  // namespace ps
