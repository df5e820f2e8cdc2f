#include "report/sheet/PatchGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "format/Patch.h"
#include "knowledge/DisplayRules.h"
#include "knowledge/PanelTable.h"
#include "report/sheet/LabelWidth.h"

namespace ps {
namespace {

// How far a module stored at the same place as the one before it is moved: enough to show both,
// the name of the one below staying in sight.
constexpr TPoint kSamePlaceShift = {12, 10};
// How far a stub leaves its edge, into the gap between the columns.
constexpr double kStubLength = 9;
// How far an in-in cable between two connectors of one module bows out to its side: at least
// kBowLeast, kBowPerPixel more for every pixel between its ends, kBowMost at most.
constexpr double kBowLeast = 10;
constexpr double kBowPerPixel = 0.22;
constexpr double kBowMost = 30;
// How far below its lower end a cable's curve is pulled: kSagLeast, and kSagPerPixel more for
// every pixel between its ends.
constexpr double kSagLeast = 6;
constexpr double kSagPerPixel = 0.1;
// A cable's width, which reaches beyond its curve.
constexpr double kCableReach = 3;

// Connectors spread evenly down an edge of the box.
std::vector<TConnectorPoint> EdgeConnectors(const TStringArray& names, const TStringArray& types, double x,
                                            const TModuleBox& box) {
  std::vector<TConnectorPoint> points;
  points.reserve(names.size());
  double step = box.PixelHeight() / static_cast<double>(std::max<size_t>(names.size(), 1));
  for (size_t i = 0; i < names.size(); ++i) {
    std::string_view type = i < types.size() ? std::string_view(types[i]) : std::string_view();
    points.push_back({names[i], type, {x, box.At.Y + (static_cast<double>(i) + 0.5) * step}});
  }
  return points;
}

// The knowledge's connectors at their places on the panel; one the panel does not place stands
// on the edge, as on a box.
void PanelConnectors(TModuleBox& box) {
  const TModuleKnowledge& knowledge = box.Module->Knowledge();
  box.Inputs = EdgeConnectors(knowledge.Inputs, knowledge.InputTypes, box.At.X, box);
  box.Outputs = EdgeConnectors(knowledge.Outputs, knowledge.OutputTypes, box.At.X + kPanelWidth, box);
  for (const TPanelConnector& connector : box.Panel->Connectors) {
    std::vector<TConnectorPoint>& points = connector.IsInput ? box.Inputs : box.Outputs;
    if (connector.Index < 0 || static_cast<size_t>(connector.Index) >= points.size()) continue;
    points[static_cast<size_t>(connector.Index)].At = {box.At.X + connector.X + kConnectorSize / 2,
                                                       box.At.Y + connector.Y + kConnectorSize / 2};
  }
}

// The start of the name that fits its room, in pixels, with "…" after it where it is not all.
void FitName(TModuleBox& box, double room, double size) {
  box.ShownName = box.Name;
  if (LabelWidth(box.Name, size) <= room) return;
  box.NameClipped = true;
  room -= EllipsisWidth(size);
  size_t fits = 0;
  double width = 0;
  while (fits < box.Name.size()) {
    width += LabelWidth(box.Name.substr(fits, 1), size);
    if (width > room) break;
    ++fits;
  }
  box.ShownName = box.Name.substr(0, fits);
}

// The room of a panel's title bar: up to the first item in its top rows, right of the left edge's
// connectors.
double TitleRoom(const TPanel& panel) {
  double room = kPanelWidth;
  auto take = [&](int32_t x, int32_t y) {
    if (y < kPanelTitleHeight && x > kPanelNameInset + 4) room = std::min(room, static_cast<double>(x));
  };
  for (const TPanelConnector& item : panel.Connectors) take(item.X, item.Y);
  for (const TPanelControl& item : panel.Controls) take(item.X, item.Y);
  for (const TPanelLabel& item : panel.Labels) take(item.X, item.Y);
  for (const TPanelLed& item : panel.Leds) take(item.X, item.Y);
  for (const TPanelGraph& item : panel.Graphs) take(item.X, item.Y);
  for (const TPanelOther& item : panel.Others) take(item.X, item.Y);
  return room - kPanelNameInset - 3;
}

void FitLabels(TModuleBox& box) {
  if (box.Panel == nullptr) {
    double room = kPanelWidth - kNameInset - kTypeInset;
    // In a box of one row the type stands at the right end, beside the name.
    if (box.Height == 1) room -= LabelWidth(TypeLabel(box), kTypeSize) + kLabelGap;
    FitName(box, room, kNameSize);
    return;
  }
  double room = TitleRoom(*box.Panel);
  double type = LabelWidth(TypeLabel(box), kPanelTypeSize) + kLabelGap;
  // The type is left out before the name is clipped to less than a few letters.
  box.TypeShown = room - type >= 40 || LabelWidth(box.Name, kPanelNameSize) + type <= room;
  FitName(box, box.TypeShown ? room - type : room, kPanelNameSize);
}

bool IsEmpty(const TPanel& panel) {
  return panel.Connectors.empty() && panel.Controls.empty() && panel.Labels.empty() && panel.Leds.empty() &&
         panel.Lines.empty() && panel.Graphs.empty() && panel.Others.empty();
}

TModuleBox MakeBox(const TModule& module, const TPanelTable* panels) {
  TModuleBox box;
  box.Module = &module;
  box.Index = module.ModuleIndex;
  box.Column = module.Col;
  box.Row = module.Row;
  box.At = {box.Column * kColumnPitch, box.Row * kRowHeight};
  box.Described = module.HasKnowledge() && module.TypeDescribed;
  if (box.Described && panels != nullptr) box.Panel = panels->FindByModuleType(module.GetTypeId());
  // A panel with nothing on it (the Name module's) says no more than a box.
  if (box.Panel != nullptr && IsEmpty(*box.Panel)) box.Panel = nullptr;
  if (box.Panel != nullptr && box.Panel->Rows > 0)
    box.Height = box.Panel->Rows;
  else
    box.Height = box.Described && module.Height() > 0 ? module.Height() : 1;
  box.Color = module.Color;
  box.ShortName = module.ShortName();
  box.Name = module.GetName();
  FitLabels(box);
  return box;
}

// Whether the text reads as zero: "0", "+0", "0.0dB".
bool ReadsZero(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  bool digit = false;
  for (char c : text) {
    if (c == '0') {
      digit = true;
    } else if (c != '.') {
      return digit && !(c >= '1' && c <= '9');
    }
  }
  return digit;
}

// A reset knob is bipolar, and so is a knob whose rule shows its lowest value below zero and its
// middle value as zero ("-64" .. "0" .. "63", "-12.0dB" .. "0.0dB" .. "12.0dB").
bool IsBipolar(const TControlPlace& place, const TDisplayRules* rules, int moduleType, const TPanelRef& ref,
               const TValueContext& context) {
  TPanelKnobSize size = place.Control->KnobSize;
  if (size == TPanelKnobSize::Reset || size == TPanelKnobSize::ResetMedium) return true;
  if (rules == nullptr || place.High <= place.Low) return false;
  TValueKind kind = ref.Kind == TPanelRefKind::Mode ? TValueKind::Mode : TValueKind::Param;
  int middle = place.Low + (place.High - place.Low + 1) / 2;
  std::string low = rules->Text(moduleType, kind, ref.Index, place.Low, context);
  return low.starts_with('-') && ReadsZero(rules->Text(moduleType, kind, ref.Index, middle, context));
}

// The record of the active variation, or none.
const TParams* ActiveRecord(const TParamSet* set, int active) {
  if (set == nullptr) return nullptr;
  for (int v = 0; v < set->GetVariationCount(); ++v) {
    const TParams* record = set->GetVariation(v);
    if (record != nullptr && record->Variation == active) return record;
  }
  return nullptr;
}

void PlaceControls(TModuleBox& box, int active, const TDisplayRules* rules) {
  const TModule& module = *box.Module;
  if (const TParams* record = ActiveRecord(box.Params, active)) box.ActiveValues = record->Values();
  TValueContext context{box.ActiveValues, module.ModeValues()};
  box.Controls.reserve(box.Panel->Controls.size());
  for (const TPanelControl& control : box.Panel->Controls) {
    TControlPlace place;
    place.Control = &control;
    place.At = {box.At.X + control.X, box.At.Y + control.Y};
    bool mode = control.Ref.Kind == TPanelRefKind::Mode;
    std::span<const uint8_t> values = mode ? context.Modes : context.Params;
    if (control.Ref.Index >= 0 && static_cast<size_t>(control.Ref.Index) < values.size())
      place.Value = values[static_cast<size_t>(control.Ref.Index)];
    const TDisplayRow* row =
        rules != nullptr ? rules->Find(module.GetTypeId(), mode ? TValueKind::Mode : TValueKind::Param, control.Ref.Index)
                         : nullptr;
    place.Row = row;
    if (row != nullptr && row->Low < row->High) {
      place.Low = row->Low;
      place.High = row->High;
    }
    if (control.Kind == TPanelControlKind::Knob) {
      place.Bipolar = IsBipolar(place, rules, module.GetTypeId(), control.Ref, context);
      place.Angle = KnobAngle(place.Value < 0 ? place.Low : place.Value, place.Low, place.High, place.Bipolar);
    }
    box.Controls.push_back(place);
  }
}

// Moves each module stored at the same place as the one before it (they stand next to each other
// in drawing order) a little right and down of it, then puts its connectors and controls in place.
void PlaceBoxes(std::vector<TModuleBox>& boxes, int active, const TDisplayRules* rules) {
  int first = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    TModuleBox& box = boxes[i];
    const TModuleBox& under = boxes[static_cast<size_t>(first)];
    if (i > 0 && box.Column == under.Column && box.Row == under.Row) {
      box.SamePlaceAs = first;
      double shift = static_cast<double>(i) - first;
      box.At = {box.Column * kColumnPitch + shift * kSamePlaceShift.X, box.Row * kRowHeight + shift * kSamePlaceShift.Y};
    } else {
      first = static_cast<int>(i);
    }
    if (box.Panel != nullptr) {
      PanelConnectors(box);
      PlaceControls(box, active, rules);
    } else {
      const TModuleKnowledge& knowledge = box.Module->Knowledge();
      box.Inputs = EdgeConnectors(knowledge.Inputs, knowledge.InputTypes, box.At.X, box);
      box.Outputs = EdgeConnectors(knowledge.Outputs, knowledge.OutputTypes, box.At.X + kPanelWidth, box);
    }
  }
}

// The stub of the box for that unlisted connector, made on first use.
int StubOf(TModuleBox& box, int connector, bool output) {
  for (size_t i = 0; i < box.Stubs.size(); ++i)
    if (box.Stubs[i].Connector == connector && box.Stubs[i].Output == output) return static_cast<int>(i);
  box.Stubs.push_back({connector, output, {}, {}});
  return static_cast<int>(box.Stubs.size()) - 1;
}

// Where the n-th stub of an edge (by connector number) leaves it, in rows below the module's top:
// in the gaps between the listed connectors, the lowest gap first (below the last connector, then
// between them, then above the first); down an edge without any, spread evenly. Stubs beyond the
// gaps take them again, reaching further out (round).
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
    double x = output ? box.At.X + kPanelWidth : box.At.X;
    double outward = output ? kStubLength : -kStubLength;
    for (size_t n = 0; n < edge.size(); ++n) {
      int round = 0;
      double rows = StubOffset(static_cast<int>(n), static_cast<int>(edge.size()), listed, box.Height, round);
      double y = box.At.Y + rows * kRowHeight;
      edge[n]->Edge = {x, y};
      edge[n]->At = {x + (round + 1) * outward, y};
    }
  }
}

// Where a cable meets its module: the connector's centre, or its stub's end.
TPoint EndPoint(const TModuleBox& box, int connector, bool output, int stub) {
  if (stub >= 0) return box.Stubs[static_cast<size_t>(stub)].At;
  return (output ? box.Outputs : box.Inputs)[static_cast<size_t>(connector)].At;
}

bool Listed(const TModuleBox& box, int connector, bool output) {
  return connector >= 0 && static_cast<size_t>(connector) < (output ? box.Outputs : box.Inputs).size();
}

double Distance(TPoint from, TPoint to) { return std::hypot(to.X - from.X, to.Y - from.Y); }

// Hangs lower the farther apart its ends are.
TPoint Sag(TPoint from, TPoint to) {
  return {(from.X + to.X) / 2, std::max(from.Y, to.Y) + kSagLeast + kSagPerPixel * Distance(from, to)};
}

// Bows out to the side of the line between its ends, the farther the farther apart they are: to
// the left of a line more down than across (as both ends on a box's left edge), else above it. A
// quadratic curve reaches half way to its control point.
TPoint Bow(TPoint from, TPoint to) {
  double length = Distance(from, to);
  double bow = std::min(kBowLeast + kBowPerPixel * length, kBowMost);
  TPoint middle = {(from.X + to.X) / 2, (from.Y + to.Y) / 2};
  if (length == 0) return {middle.X - 2 * bow, middle.Y};
  // The unit normal of the line, turned to its side.
  TPoint normal = {(to.Y - from.Y) / length, (from.X - to.X) / length};
  bool down = std::abs(to.Y - from.Y) > std::abs(to.X - from.X);
  if (down ? normal.X > 0 : normal.Y > 0) normal = {-normal.X, -normal.Y};
  return {middle.X + 2 * bow * normal.X, middle.Y + 2 * bow * normal.Y};
}

// The least and the greatest value a quadratic curve reaches between a and b over c.
void CurveSpan(double a, double c, double b, double& least, double& most) {
  least = std::min(a, b);
  most = std::max(a, b);
  double turn = a - 2 * c + b;
  if (turn == 0) return;
  double t = (a - c) / turn;
  if (t <= 0 || t >= 1) return;
  double at = (1 - t) * (1 - t) * a + 2 * t * (1 - t) * c + t * t * b;
  least = std::min(least, at);
  most = std::max(most, at);
}

void MeasureExtent(TAreaGeometry& area) {
  if (area.Modules.empty()) return;
  area.Left = area.Top = 1e9;
  area.Right = area.Bottom = -1e9;
  auto take = [&](double left, double top, double right, double bottom) {
    area.Left = std::min(area.Left, left);
    area.Top = std::min(area.Top, top);
    area.Right = std::max(area.Right, right);
    area.Bottom = std::max(area.Bottom, bottom);
  };
  for (const TModuleBox& box : area.Modules) {
    area.Columns = std::max(area.Columns, box.Column + 1);
    area.Rows = std::max(area.Rows, static_cast<int>(std::ceil(box.At.Y / kRowHeight)) + box.Height);
    take(box.At.X, box.At.Y, box.At.X + kPanelWidth, box.At.Y + box.PixelHeight());
    for (const TStub& stub : box.Stubs) take(stub.At.X, stub.At.Y, stub.At.X, stub.At.Y);
  }
  for (const TCablePath& cable : area.Cables) {
    double left = 0, right = 0, top = 0, bottom = 0;
    CurveSpan(cable.From.X, cable.Control.X, cable.To.X, left, right);
    CurveSpan(cable.From.Y, cable.Control.Y, cable.To.Y, top, bottom);
    take(left - kCableReach, top - kCableReach, right + kCableReach, bottom + kCableReach);
  }
}

}  // namespace

std::string TypeLabel(const TModuleBox& box) {
  if (box.Described) return std::string(box.ShortName);
  return "type " + std::to_string(box.Module->GetTypeId()) + " ?";
}

double KnobAngle(int value, int low, int high, bool bipolar) {
  if (high <= low) return -135;
  value = std::clamp(value, low, high);
  if (!bipolar) return -135 + 270.0 * (value - low) / (high - low);
  int middle = low + (high - low + 1) / 2;
  if (value >= middle) return high == middle ? 0 : 135.0 * (value - middle) / (high - middle);
  return -135.0 * (middle - value) / (middle - low);
}

const TModuleBox* TAreaGeometry::FindBox(int moduleIndex) const {
  for (const TModuleBox& box : Modules)
    if (box.Index == moduleIndex) return &box;
  return nullptr;
}

TAreaGeometry MakeAreaGeometry(const TPatch& patch, int location, const TDrawingKnowledge& knowledge) {
  TAreaGeometry area;
  area.Location = location;
  const TPatchDescription* description = patch.PatchDescription();
  area.ActiveVariation = description != nullptr ? description->ActiveVariation : 0;
  const TPatchArea chunks = patch.Area(location);
  for (const auto& module : chunks.Modules())
    if (module) area.Modules.push_back(MakeBox(*module, knowledge.Panels));
  std::stable_sort(area.Modules.begin(), area.Modules.end(), [](const TModuleBox& a, const TModuleBox& b) {
    return a.Column != b.Column ? a.Column < b.Column : a.Row < b.Row;
  });
  for (TModuleBox& box : area.Modules) box.Params = chunks.SetOf(box.Index);
  PlaceBoxes(area.Modules, area.ActiveVariation, knowledge.Rules);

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

TPatchGeometry MakePatchGeometry(const TPatch& patch, const TDrawingKnowledge& knowledge) {
  return {MakeAreaGeometry(patch, TPatchArea::kVA, knowledge), MakeAreaGeometry(patch, TPatchArea::kFX, knowledge)};
}

}  // namespace ps
