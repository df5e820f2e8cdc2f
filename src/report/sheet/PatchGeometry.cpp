#include "report/sheet/PatchGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/Patch.h"
#include "report/sheet/LabelWidth.h"

namespace ps {
namespace {

// How far a module stored at the same place as the one before it is moved: enough to show both.
constexpr TPoint kSamePlaceShift = {0.08, 0.6};
// How far a stub leaves its edge, into the gutter between the columns.
constexpr double kStubLength = 0.06;
// How far an in-in cable between two connectors of one module bows out of its edge: at least
// kBowLeast, kBowPerRow more for every row between its ends, kBowMost at most.
constexpr double kBowLeast = 0.07;
constexpr double kBowPerRow = 0.03;
constexpr double kBowMost = 0.2;

// Connectors spread evenly down an edge of the box.
std::vector<TConnectorPoint> EdgeConnectors(const TStringArray& names, const TStringArray& types, double x,
                                            const TModuleBox& box) {
  std::vector<TConnectorPoint> points;
  points.reserve(names.size());
  double step = static_cast<double>(box.Height) / static_cast<double>(std::max<size_t>(names.size(), 1));
  for (size_t i = 0; i < names.size(); ++i) {
    std::string_view type = i < types.size() ? std::string_view(types[i]) : std::string_view();
    points.push_back({names[i], type, {x, box.At.Y + (static_cast<double>(i) + 0.5) * step}});
  }
  return points;
}

// The start of the name that fits its room, in pixels, with "…" after it where it is not all.
void FitName(TModuleBox& box, double room) {
  box.ShownName = box.Name;
  if (LabelWidth(box.Name, kNameSize) <= room) return;
  box.NameClipped = true;
  room -= EllipsisWidth(kNameSize);
  size_t fits = 0;
  double width = 0;
  while (fits < box.Name.size()) {
    width += LabelWidth(box.Name.substr(fits, 1), kNameSize);
    if (width > room) break;
    ++fits;
  }
  box.ShownName = box.Name.substr(0, fits);
}

TModuleBox MakeBox(const TModule& module) {
  TModuleBox box;
  box.Module = &module;
  box.Index = module.ModuleIndex;
  box.Column = module.Col;
  box.Row = module.Row;
  box.At = {static_cast<double>(box.Column), static_cast<double>(box.Row)};
  box.Described = module.HasKnowledge() && module.TypeDescribed;
  box.Height = box.Described && module.Height() > 0 ? module.Height() : 1;
  box.Color = module.Color;
  box.ShortName = module.ShortName();
  box.Name = module.GetName();
  double room = kModuleWidth * kColumnPixels - kNameInset - kTypeInset;
  // In a box of one row the type stands at the right end, beside the name.
  if (box.Height == 1) room -= LabelWidth(TypeLabel(box), kTypeSize) + kLabelGap;
  FitName(box, room);
  return box;
}

// Moves each module stored at the same place as the one before it (they stand next to each other
// in drawing order) a little right and down of it, then puts the connectors on the edges.
void PlaceBoxes(std::vector<TModuleBox>& boxes) {
  int first = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    TModuleBox& box = boxes[i];
    const TModuleBox& under = boxes[static_cast<size_t>(first)];
    if (i > 0 && box.Column == under.Column && box.Row == under.Row) {
      box.SamePlaceAs = first;
      double shift = static_cast<double>(i) - first;
      box.At = {box.Column + shift * kSamePlaceShift.X, box.Row + shift * kSamePlaceShift.Y};
    } else {
      first = static_cast<int>(i);
    }
    const TModuleKnowledge& knowledge = box.Module->Knowledge();
    box.Inputs = EdgeConnectors(knowledge.Inputs, knowledge.InputTypes, box.At.X, box);
    box.Outputs = EdgeConnectors(knowledge.Outputs, knowledge.OutputTypes, box.At.X + kModuleWidth, box);
  }
}

// The stub of the box for that unlisted connector, made on first use.
int StubOf(TModuleBox& box, int connector, bool output) {
  for (size_t i = 0; i < box.Stubs.size(); ++i)
    if (box.Stubs[i].Connector == connector && box.Stubs[i].Output == output) return static_cast<int>(i);
  box.Stubs.push_back({connector, output, {}, {}});
  return static_cast<int>(box.Stubs.size()) - 1;
}

// Where the n-th stub of an edge (by connector number) leaves it, below the box's top: in the gaps
// between the listed connectors, the lowest gap first (below the last connector, then between
// them, then above the first); down an edge without any, spread evenly. Stubs beyond the gaps take
// them again, reaching further out (round).
double StubOffset(int n, int stubs, int listed, int height, int& round) {
  if (listed == 0) {
    round = 0;
    return (n + 0.5) * height / stubs;
  }
  round = n / (listed + 1);
  int gap = listed - n % (listed + 1);
  double step = static_cast<double>(height) / listed;
  if (gap == listed) return height - 0.25 * step;
  return gap == 0 ? 0.25 * step : gap * step;
}

void PlaceStubs(TModuleBox& box) {
  for (bool output : {false, true}) {
    std::vector<TStub*> edge;
    for (TStub& stub : box.Stubs)
      if (stub.Output == output) edge.push_back(&stub);
    std::sort(edge.begin(), edge.end(), [](const TStub* a, const TStub* b) { return a->Connector < b->Connector; });
    int listed = static_cast<int>(output ? box.Outputs.size() : box.Inputs.size());
    double x = output ? box.At.X + kModuleWidth : box.At.X;
    double outward = output ? kStubLength : -kStubLength;
    for (size_t n = 0; n < edge.size(); ++n) {
      int round = 0;
      double y = box.At.Y + StubOffset(static_cast<int>(n), static_cast<int>(edge.size()), listed, box.Height, round);
      edge[n]->Edge = {x, y};
      edge[n]->At = {x + (round + 1) * outward, y};
    }
  }
}

// Where a cable meets its module: the connector's point, or its stub's.
TPoint EndPoint(const TModuleBox& box, int connector, bool output, int stub) {
  if (stub >= 0) return box.Stubs[static_cast<size_t>(stub)].At;
  return (output ? box.Outputs : box.Inputs)[static_cast<size_t>(connector)].At;
}

bool Listed(const TModuleBox& box, int connector, bool output) {
  return connector >= 0 && static_cast<size_t>(connector) < (output ? box.Outputs : box.Inputs).size();
}

// Hangs lower the farther apart its ends are.
TPoint Sag(TPoint from, TPoint to) {
  double dx = to.X - from.X, dy = to.Y - from.Y;
  double length = std::max(std::abs(dx), std::abs(dy));
  return {(from.X + to.X) / 2, std::max(from.Y, to.Y) + 0.3 + 0.25 * length};
}

// Bows out of the left edge, where both ends are, the farther the farther apart they are. A
// quadratic curve reaches half way to its control point.
TPoint Bow(TPoint from, TPoint to) {
  double bow = std::min(kBowLeast + kBowPerRow * std::abs(to.Y - from.Y), kBowMost);
  return {std::min(from.X, to.X) - 2 * bow, (from.Y + to.Y) / 2};
}

// The least x the curve reaches.
double CurveLeft(const TCablePath& path) {
  double a = path.From.X, c = path.Control.X, b = path.To.X;
  double left = std::min(a, b), turn = a - 2 * c + b;
  if (turn != 0) {
    double t = (a - c) / turn;
    if (t > 0 && t < 1) left = std::min(left, (1 - t) * (1 - t) * a + 2 * t * (1 - t) * c + t * t * b);
  }
  return left;
}

void MeasureExtent(TAreaGeometry& area) {
  for (const TModuleBox& box : area.Modules) {
    area.Columns = std::max(area.Columns, box.Column + 1);
    area.Rows = std::max(area.Rows, static_cast<int>(std::ceil(box.At.Y + box.Height)));
  }
  area.Right = std::max(area.Columns - 1, 0) + kModuleWidth;
  for (const TModuleBox& box : area.Modules) {
    area.Right = std::max(area.Right, box.At.X + kModuleWidth);
    for (const TStub& stub : box.Stubs) {
      area.Left = std::min(area.Left, stub.At.X);
      area.Right = std::max(area.Right, stub.At.X);
    }
  }
  for (const TCablePath& cable : area.Cables) area.Left = std::min(area.Left, CurveLeft(cable));
}

}  // namespace

std::string TypeLabel(const TModuleBox& box) {
  if (box.Described) return std::string(box.ShortName);
  return "type " + std::to_string(box.Module->GetTypeId()) + " ?";
}

const TModuleBox* TAreaGeometry::FindBox(int moduleIndex) const {
  for (const TModuleBox& box : Modules)
    if (box.Index == moduleIndex) return &box;
  return nullptr;
}

TAreaGeometry MakeAreaGeometry(const TPatch& patch, int location) {
  TAreaGeometry area;
  area.Location = location;
  const TPatchArea chunks = patch.Area(location);
  for (const auto& module : chunks.Modules())
    if (module) area.Modules.push_back(MakeBox(*module));
  std::stable_sort(area.Modules.begin(), area.Modules.end(), [](const TModuleBox& a, const TModuleBox& b) {
    return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
  });
  PlaceBoxes(area.Modules);

  // Module indexes are bytes: one look-up table serves every cable end. Where an index repeats,
  // the cable ends at the module the list finds by it, the first in slot order.
  std::vector<int> boxOfIndex(256, -1);
  for (size_t i = 0; i < area.Modules.size(); ++i) {
    const TModuleBox& box = area.Modules[i];
    if (chunks.Module(box.Index) == box.Module)
      boxOfIndex[static_cast<size_t>(box.Index)] = static_cast<int>(i);
  }
  for (const auto& cable : chunks.Cables()) {
    if (!cable) continue;
    int from = boxOfIndex[cable->ModuleFrom], to = boxOfIndex[cable->ModuleTo];
    if (from < 0 || to < 0) {
      ++area.LooseCables;
      continue;
    }
    TCablePath path;
    path.Cable = cable.get();
    path.Color = cable->Color;
    path.InIn = cable->CableType == 0;
    path.FromBox = from;
    path.ToBox = to;
    // An out-in cable leaves an output; every other end is an input.
    TModuleBox& fromBox = area.Modules[static_cast<size_t>(from)];
    TModuleBox& toBox = area.Modules[static_cast<size_t>(to)];
    if (!Listed(fromBox, cable->ConnectorFrom, !path.InIn)) path.FromStub = StubOf(fromBox, cable->ConnectorFrom, !path.InIn);
    if (!Listed(toBox, cable->ConnectorTo, false)) path.ToStub = StubOf(toBox, cable->ConnectorTo, false);
    area.Cables.push_back(path);
  }
  for (TModuleBox& box : area.Modules) PlaceStubs(box);
  for (TCablePath& path : area.Cables) {
    const TModuleBox& from = area.Modules[static_cast<size_t>(path.FromBox)];
    const TModuleBox& to = area.Modules[static_cast<size_t>(path.ToBox)];
    path.From = EndPoint(from, path.Cable->ConnectorFrom, !path.InIn, path.FromStub);
    path.To = EndPoint(to, path.Cable->ConnectorTo, false, path.ToStub);
    path.Control = path.InIn && path.FromBox == path.ToBox ? Bow(path.From, path.To) : Sag(path.From, path.To);
  }
  MeasureExtent(area);
  return area;
}

TPatchGeometry MakePatchGeometry(const TPatch& patch) {
  return {MakeAreaGeometry(patch, TPatchArea::kVA), MakeAreaGeometry(patch, TPatchArea::kFX)};
}

}  // namespace ps
