#include "report/sheet/PatchGeometry.h"

#include <algorithm>
#include <cmath>

#include "format/Patch.h"

namespace ps {
namespace {

// Connectors spread evenly down an edge of the box.
std::vector<TConnectorPoint> EdgeConnectors(const TStringArray& names, const TStringArray& types, double x,
                                            const TModuleBox& box) {
  std::vector<TConnectorPoint> points;
  points.reserve(names.size());
  double step = static_cast<double>(box.Height) / static_cast<double>(std::max<size_t>(names.size(), 1));
  for (size_t i = 0; i < names.size(); ++i) {
    std::string_view type = i < types.size() ? std::string_view(types[i]) : std::string_view();
    points.push_back({names[i], type, {x, box.Row + (static_cast<double>(i) + 0.5) * step}});
  }
  return points;
}

TModuleBox MakeBox(const TModule& module) {
  TModuleBox box;
  box.Module = &module;
  box.Index = module.ModuleIndex;
  box.Column = module.Col;
  box.Row = module.Row;
  box.Described = module.HasKnowledge() && module.TypeDescribed;
  box.Height = box.Described && module.Height() > 0 ? module.Height() : 1;
  box.Color = module.Color;
  box.ShortName = module.ShortName();
  box.Name = module.GetName();
  const TModuleKnowledge& knowledge = module.Knowledge();
  box.Inputs = EdgeConnectors(knowledge.Inputs, knowledge.InputTypes, box.Column, box);
  box.Outputs = EdgeConnectors(knowledge.Outputs, knowledge.OutputTypes, box.Column + kModuleWidth, box);
  return box;
}

// Where a cable meets its module: the connector's point, or the middle of the edge for a
// connector the knowledge does not list.
TPoint EndPoint(const TModuleBox& box, int connector, bool output) {
  const std::vector<TConnectorPoint>& points = output ? box.Outputs : box.Inputs;
  if (connector >= 0 && static_cast<size_t>(connector) < points.size()) return points[connector].At;
  return {output ? box.Column + kModuleWidth : static_cast<double>(box.Column), box.Row + 0.5 * box.Height};
}

// Hangs lower the farther apart its ends are.
TPoint Sag(TPoint from, TPoint to) {
  double dx = to.X - from.X, dy = to.Y - from.Y;
  double length = std::max(std::abs(dx), std::abs(dy));
  return {(from.X + to.X) / 2, std::max(from.Y, to.Y) + 0.3 + 0.25 * length};
}

}  // namespace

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
  for (const TModuleBox& box : area.Modules) {
    area.Columns = std::max(area.Columns, box.Column + 1);
    area.Rows = std::max(area.Rows, box.Row + box.Height);
  }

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
    path.From = EndPoint(area.Modules[from], cable->ConnectorFrom, !path.InIn);
    path.To = EndPoint(area.Modules[to], cable->ConnectorTo, false);
    path.Control = Sag(path.From, path.To);
    area.Cables.push_back(path);
  }
  return area;
}

TPatchGeometry MakePatchGeometry(const TPatch& patch) {
  return {MakeAreaGeometry(patch, TPatchArea::kVA), MakeAreaGeometry(patch, TPatchArea::kFX)};
}

}  // namespace ps
