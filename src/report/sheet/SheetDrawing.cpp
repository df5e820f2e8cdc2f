#include "report/sheet/SheetDrawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "format/Patch.h"
#include "knowledge/PanelTable.h"
#include "report/sheet/SheetStyle.h"
#include "text/NameTables.h"

namespace ps {
namespace {

constexpr double kMargin = 12;
constexpr double kBoxJackRadius = 3.5;
constexpr double kPanelJackRadius = 5.2;
// Half the width of a stub's mark.
constexpr double kStubMark = 3.5;
// The sizes the panel table does not give: of a button's height, a knob's diameter by its size, a
// slider's track, an arrow pair's buttons and a lamp.
constexpr double kButtonHeight = 13;
constexpr double kKnobDiameter[] = {13, 17, 22, 13, 17};  // by TPanelKnobSize
constexpr double kSliderWidth = 10;
constexpr double kSliderLength[] = {68, 74};  // by TPanelSliderSize
constexpr double kArrowWidth = 11;
constexpr double kLedRadius = 2.5;

// The knowledge's connector type as a class name: letters and "_" only.
std::string_view TypeClass(std::string_view type) {
  for (char c : type)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return "other";
  return type.empty() ? std::string_view("other") : type;
}

constexpr std::string_view kOtherClass[] = {"bitmap", "frame", "trig", "trig", "frame", "bitmap"};  // by TPanelOtherKind

std::string_view ListedName(const TStringArray& names, int i) {
  return i >= 0 && static_cast<size_t>(i) < names.size() ? std::string_view(names[static_cast<size_t>(i)])
                                                         : std::string_view();
}

// A button's width: the panel's, else one by its style.
double ButtonWidth(const TPanelControl& control) {
  if (control.Width > 0) return control.Width;
  switch (control.ButtonStyle) {
    case TPanelButtonStyle::Radio: return 16;
    case TPanelButtonStyle::Text:
    case TPanelButtonStyle::Push: return 20;
    case TPanelButtonStyle::IncDec: return kArrowWidth;
    case TPanelButtonStyle::Flat:
    case TPanelButtonStyle::LevelShift: break;
  }
  return 26;
}

// Whether the text is the number in decimal, as the plain numbers are.
bool IsNumber(std::string_view text, int value) {
  char buffer[16];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return text == std::string_view(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace

const TDisplayRow* FindDisplayRow(const TDisplayTexts& texts, const TModule& module, TValueKind kind, int index) {
  const TDisplayRules* rules = texts.Rules();
  return rules != nullptr ? rules->Find(module.GetTypeId(), kind, index) : nullptr;
}

void TSheetDrawing::Write(const TAreaGeometry& area, const std::string& id, bool standalone) {
  double left = std::min(0.0, area.Left) - kMargin, top = std::min(0.0, area.Top) - kMargin;
  double width = std::max(area.Right, kPanelWidth) + kMargin - left, height = std::max(area.Bottom, kRowHeight) + kMargin - top;
  Out << "<svg class=\"drawing\"" << (standalone ? " xmlns=\"http://www.w3.org/2000/svg\"" : "") << " viewBox=\"";
  Out.Num(left) << ' ';
  Out.Num(top) << ' ';
  Out.Num(width) << ' ';
  Out.Num(height) << '"';
  // Scaled down to the page, never up beyond its own size.
  if (!standalone) (Out << " style=\"max-width:").Num(width) << "px\"";
  Out << " role=\"img\" aria-label=\"" << AreaName(area.Location) << " area\">\n";
  if (standalone) Out << "<style>" << SheetDrawingStyle() << "</style>\n";
  Definitions(area);
  for (const TModuleBox& box : area.Modules) Module(area, box, id, standalone);
  for (const TCablePath& cable : area.Cables) Cable(area, cable);
  Out << "</svg>\n";
}

void TSheetDrawing::Module(const TAreaGeometry& area, const TModuleBox& box, const std::string& id, bool standalone) {
  if (!standalone) {
    Out << "<a href=\"#" << id << "-m";
    Out.Int(box.Index) << "\">";
  }
  ModuleStart(area, box);
  if (box.Panel != nullptr) {
    PanelFace(box);
    (Out << "<use href=\"#panel-").Int(box.Panel->ModuleType) << "\"/>";
    FTitles.clear();
    for (const TControlPlace& place : box.Controls) Control(area, box, place);
  } else {
    BoxFace(box);
  }
  Connectors(box);
  for (const TStub& stub : box.Stubs) Stub(box, stub);
  Out << "</g>";
  Out << (standalone ? "\n" : "</a>\n");
}

void TSheetDrawing::ModuleStart(const TAreaGeometry& area, const TModuleBox& box) {
  Out << "<g class=\"module" << (box.Panel != nullptr ? " panel" : "") << (box.Described ? "" : " unknown")
      << "\" data-area=\"" << AreaName(area.Location) << "\" data-index=\"";
  Out.Int(box.Index) << "\" data-type=\"";
  Out.Int(box.Module->GetTypeId()) << "\" data-x=\"";
  Out.Num(box.At.X) << "\" data-y=\"";
  Out.Num(box.At.Y) << "\" transform=\"translate(";
  Out.Num(box.At.X) << ' ';
  Out.Num(box.At.Y) << ")\"><rect class=\"box c";
  Out.Int(box.Color % 25) << '"';
  if (box.Panel == nullptr) Out << " x=\"1\" y=\"1\"";
  Out << " width=\"";
  Out.Num(box.Panel != nullptr ? kPanelWidth : kPanelWidth - 2) << "\" height=\"";
  Out.Num(box.Panel != nullptr ? box.PixelHeight() : box.PixelHeight() - 2) << "\" rx=\"3\"><title>";
  Out.Text(box.ShortName) << " (";
  Out.Text(box.Name) << "), module ";
  Out.Int(box.Index) << (box.Described ? "" : ": a type the knowledge does not describe") << "</title></rect>";
}

void TSheetDrawing::BoxFace(const TModuleBox& box) {
  Out << "<text class=\"name\" x=\"";
  Out.Num(kNameInset) << "\" y=\"12\">";
  Out.Text(box.ShownName);
  if (box.NameClipped) (Out << "\xE2\x80\xA6<title>").Text(box.Name) << "</title>";
  Out << "</text>";
  // The type's name below its own in a box of two rows or more, else at the right end.
  bool below = box.Height >= 2;
  Out << (below ? "<text class=\"short below\" x=\"" : "<text class=\"short\" x=\"");
  Out.Num(below ? kNameInset : kPanelWidth - kTypeInset) << "\" y=\"" << (below ? "25" : "12") << "\">";
  Out.Text(TypeLabel(box)) << "</text>";
}

void TSheetDrawing::PanelFace(const TModuleBox& box) {
  Out << "<text class=\"title\" x=\"";
  Out.Num(kPanelNameInset) << "\" y=\"9\">";
  Out.Text(box.ShownName);
  if (box.NameClipped) (Out << "\xE2\x80\xA6<title>").Text(box.Name) << "</title>";
  if (box.TypeShown) (Out << "<tspan class=\"type\" dx=\"").Num(kLabelGap) << "\">", Out.Text(box.ShortName) << "</tspan>";
  Out << "</text>";
}

void TSheetDrawing::Definitions(const TAreaGeometry& area) {
  bool any = false;
  for (const TModuleBox& box : area.Modules) {
    if (box.Panel == nullptr || !Panels.Defined.insert(box.Panel).second) continue;
    if (!any) Out << "<defs>";
    any = true;
    Out << Art(*box.Panel);
  }
  if (any) Out << "</defs>\n";
}

const std::string& TSheetDrawing::Art(const TPanel& panel) {
  auto [art, added] = Panels.Art.try_emplace(&panel);
  if (added) {
    THtmlOut out(art->second);
    TSheetDrawing(out, Texts, Panels).WriteArt(panel);
  }
  return art->second;
}

// Labels, lines, lamps, displays and pictures, then what of the controls is the same in every module.
void TSheetDrawing::WriteArt(const TPanel& panel) {
  (Out << "<g id=\"panel-").Int(panel.ModuleType) << "\">";
  for (const TPanelLabel& label : panel.Labels) {
    Out << "<text class=\"label\" x=\"";
    Out.Int(label.X) << "\" y=\"";
    Out.Int(label.Y + 8) << "\">";
    Out.Text(label.Text) << "</text>";
  }
  for (TPanelLineWeight weight : {TPanelLineWeight::Thin, TPanelLineWeight::Thick}) {
    bool any = false;
    for (const TPanelLine& line : panel.Lines) {
      if (line.Weight != weight) continue;
      Out << (any ? "M" : weight == TPanelLineWeight::Thin ? "<path class=\"line\" d=\"M" : "<path class=\"line thick\" d=\"M");
      any = true;
      Out.Int(line.X) << ' ';
      Out.Int(line.Y) << (line.Direction == TPanelLineDirection::Horizontal ? 'h' : 'v');
      Out.Int(line.Length);
    }
    if (any) Out << "\"/>";
  }
  for (const TPanelLed& led : panel.Leds) {
    if (led.Style == TPanelLedStyle::Vu) {
      Out << "<rect class=\"vu\" x=\"";
      Out.Int(led.X) << "\" y=\"";
      Out.Int(led.Y) << "\" width=\"4\" height=\"10\"/>";
    } else {
      Out << "<circle class=\"led\" cx=\"";
      Out.Num(led.X + kLedRadius) << "\" cy=\"";
      Out.Num(led.Y + kLedRadius) << "\" r=\"";
      Out.Num(kLedRadius) << "\"/>";
    }
  }
  for (const TPanelGraph& graph : panel.Graphs) {
    Out << "<rect class=\"graph\" x=\"";
    Out.Int(graph.X) << "\" y=\"";
    Out.Int(graph.Y) << "\" width=\"";
    Out.Int(graph.Width) << "\" height=\"";
    Out.Int(graph.Height) << "\"/>";
  }
  for (const TPanelOther& other : panel.Others) {
    Out << "<rect class=\"" << kOtherClass[static_cast<size_t>(other.What)] << "\" x=\"";
    Out.Int(other.X) << "\" y=\"";
    Out.Int(other.Y) << "\" width=\"";
    Out.Int(other.Width) << "\" height=\"";
    Out.Int(other.Height) << "\"/>";
  }
  for (const TPanelControl& control : panel.Controls)
    if (control.Kind == TPanelControlKind::Button) ButtonArt(control, control.X, control.Y, -1, true);
  Out << "</g>";
}

void TSheetDrawing::Local(const TModuleBox& box, TPoint at, const char* x, const char* y) {
  Out << ' ' << x << "=\"";
  Out.Num(at.X - box.At.X) << "\" " << y << "=\"";
  Out.Num(at.Y - box.At.Y) << '"';
}

void TSheetDrawing::Connectors(const TModuleBox& box) {
  for (size_t i = 0; i < box.Inputs.size(); ++i) Connector(box, box.Inputs[i], false, static_cast<int>(i));
  for (size_t i = 0; i < box.Outputs.size(); ++i) Connector(box, box.Outputs[i], true, static_cast<int>(i));
}

void TSheetDrawing::Connector(const TModuleBox& box, const TConnectorPoint& point, bool output, int number) {
  Out << "<circle class=\"jack " << TypeClass(point.Type) << '"';
  Local(box, point.At, "cx", "cy");
  Out << " r=\"";
  Out.Num(box.Panel != nullptr ? kPanelJackRadius : kBoxJackRadius) << "\" data-connector=\"" << (output ? "out:" : "in:");
  Out.Int(number) << "\" data-cx=\"";
  Out.Num(point.At.X) << "\" data-cy=\"";
  Out.Num(point.At.Y) << "\"><title>";
  Out.Text(point.Name) << (output ? ", output" : ", input");
  if (!point.Type.empty()) Out.Text(" (" + std::string(point.Type) + ")");
  Out << "</title></circle>";
}

// A line out of the edge to a diamond, where the cables end.
void TSheetDrawing::Stub(const TModuleBox& box, const TStub& stub) {
  Out << "<path class=\"stub\" d=\"M";
  Out.Num(stub.Edge.X - box.At.X) << ' ';
  Out.Num(stub.Edge.Y - box.At.Y) << 'H';
  Out.Num(stub.At.X - box.At.X) << 'm';
  Out.Num(-kStubMark) << " 0l";
  Out.Num(kStubMark) << ' ';
  Out.Num(-kStubMark) << ' ';
  Out.Num(kStubMark) << ' ';
  Out.Num(kStubMark) << ' ';
  Out.Num(-kStubMark) << ' ';
  Out.Num(kStubMark) << "z\" data-connector=\"" << (stub.Output ? "out:" : "in:");
  Out.Int(stub.Connector) << "\" data-cx=\"";
  Out.Num(stub.At.X) << "\" data-cy=\"";
  Out.Num(stub.At.Y) << "\"><title>" << (stub.Output ? "output" : "input") << " connector ";
  Out.Int(stub.Connector) << ", not listed by the knowledge</title></path>";
}

std::string_view TSheetDrawing::ValueText(const TModuleBox& box, const TControlPlace& place, int value,
                                          std::span<const uint8_t> params) {
  // A mode's text reads the other modes only, as in the tables.
  bool mode = place.Control->Ref.Kind == TPanelRefKind::Mode;
  return Texts.Text(place.Row, value, {mode ? std::span<const uint8_t>() : params, box.Module->ModeValues()});
}

std::string_view TSheetDrawing::Shown(const TModuleBox& box, const TControlPlace& place) {
  return place.Value < 0 ? std::string_view() : ValueText(box, place, place.Value, box.ActiveValues);
}

void TSheetDrawing::Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place) {
  const TPanelControl& control = *place.Control;
  double x = place.At.X - box.At.X, y = place.At.Y - box.At.Y;
  static constexpr std::string_view kKinds[] = {"knob", "slider", "buttons", "selector", "field"};
  Out << "<g class=\"" << kKinds[static_cast<size_t>(control.Kind)] << "\" data-param=\""
      << (control.Ref.Kind == TPanelRefKind::Mode ? "m:" : "p:");
  Out.Int(control.Ref.Index) << "\" data-value=\"";
  Out.Int(place.Value) << "\">";
  switch (control.Kind) {
    case TPanelControlKind::Knob: Knob(place, x, y); break;
    case TPanelControlKind::Slider: Slider(place, x, y); break;
    case TPanelControlKind::Button: Buttons(box, place, x, y); break;
    case TPanelControlKind::Selector:
      ValueBox("selector", x, y, control.Width, control.Height, Shown(box, place));
      break;
    case TPanelControlKind::Field: ValueBox("field", x, y, control.Width, kButtonHeight, Shown(box, place)); break;
  }
  if (const TParamAssignments* assignments = AssignmentsOf(area, box, control.Ref)) {
    TBounds bounds = Bounds(place, x, y);
    if (!assignments->Knobs.empty()) Rect("ring k", bounds, 2);
    if (!assignments->Morphs.empty()) Rect("ring m", bounds, assignments->Knobs.empty() ? 2 : 4);
  }
  ControlTitle(area, box, place);
  Out << "</g>";
}

void TSheetDrawing::Knob(const TControlPlace& place, double x, double y) {
  double radius = kKnobDiameter[static_cast<size_t>(place.Control->KnobSize)] / 2;
  double cx = x + radius, cy = y + radius, angle = place.Angle * std::acos(-1.0) / 180;
  Out << "<circle cx=\"";
  Out.Num(cx) << "\" cy=\"";
  Out.Num(cy) << "\" r=\"";
  Out.Num(radius) << "\"/><path class=\"pointer\" d=\"M";
  Out.Num(cx) << ' ';
  Out.Num(cy) << 'L';
  Out.Num(cx + (radius - 1) * std::sin(angle)) << ' ';
  Out.Num(cy - (radius - 1) * std::cos(angle)) << "\"/>";
}

void TSheetDrawing::Slider(const TControlPlace& place, double x, double y) {
  double length = kSliderLength[static_cast<size_t>(place.Control->SliderSize)];
  double share = place.High > place.Low && place.Value >= 0
                     ? std::clamp(static_cast<double>(place.Value - place.Low) / (place.High - place.Low), 0.0, 1.0)
                     : 0;
  Out << "<rect class=\"track\" x=\"";
  Out.Num(x) << "\" y=\"";
  Out.Num(y) << "\" width=\"";
  Out.Num(kSliderWidth) << "\" height=\"";
  Out.Num(length) << "\"/><rect class=\"level\" x=\"";
  Out.Num(x) << "\" y=\"";
  Out.Num(y + length * (1 - share)) << "\" width=\"";
  Out.Num(kSliderWidth) << "\" height=\"";
  Out.Num(length * share) << "\"/>";
}

void TSheetDrawing::Buttons(const TModuleBox& box, const TControlPlace& place, double x, double y) {
  const TPanelControl& control = *place.Control;
  int lit = control.ButtonStyle == TPanelButtonStyle::Radio                          ? place.Value
            : control.ButtonStyle == TPanelButtonStyle::Text && place.Value > 0 ? 0
                                                                                : -1;
  if (ButtonArt(control, x, y, lit, false)) {
    // The unlit buttons are the art's, under the module's: the whole group answers the pointer.
    Rect("hit", Bounds(place, x, y), 0);
    return;
  }
  // A flat button shows its own text of the value where the panel gives it, else the display rule's.
  double width = ButtonWidth(control);
  if (std::string_view own = ListedName(control.Texts, place.Value); !own.empty())
    Button(x, y, width, false, own, false);
  else
    Button(x, y, width, false, Shown(box, place), true);
}

bool TSheetDrawing::ButtonArt(const TPanelControl& control, double x, double y, int lit, bool art) {
  double width = ButtonWidth(control);
  switch (control.ButtonStyle) {
    case TPanelButtonStyle::Radio: {
      int columns = std::max(control.Columns, 1);
      for (int i = 0; i < std::max(control.Count, 1); ++i) {
        if (!art && i != lit) continue;
        double at = x + (i % columns) * (width - 1), down = y + (i / columns) * (kButtonHeight - 1);
        Button(at, down, width, !art, ListedName(control.Texts, i), false);
      }
      return true;
    }
    case TPanelButtonStyle::Text:
    case TPanelButtonStyle::Push:
      if (art || lit == 0)
        Button(x, y, width, !art, control.Texts.empty() ? std::string_view() : std::string_view(control.Texts[0]), false);
      return true;
    case TPanelButtonStyle::IncDec:
      if (art) {
        Button(x, y, kArrowWidth, false, "\xE2\x80\xB9", true);
        Button(x + kArrowWidth - 1, y, kArrowWidth, false, "\xE2\x80\xBA", true);
      }
      return true;
    case TPanelButtonStyle::Flat:
    case TPanelButtonStyle::LevelShift: return false;
  }
  return false;
}

TSheetDrawing::TBounds TSheetDrawing::Bounds(const TControlPlace& place, double x, double y) {
  const TPanelControl& control = *place.Control;
  switch (control.Kind) {
    case TPanelControlKind::Knob: {
      double diameter = kKnobDiameter[static_cast<size_t>(control.KnobSize)];
      return {x, y, diameter, diameter};
    }
    case TPanelControlKind::Slider:
      return {x, y, kSliderWidth, kSliderLength[static_cast<size_t>(control.SliderSize)]};
    case TPanelControlKind::Selector: return {x, y, double(control.Width), double(control.Height)};
    case TPanelControlKind::Field: return {x, y, double(control.Width), kButtonHeight};
    case TPanelControlKind::Button: break;
  }
  double width = ButtonWidth(control);
  if (control.ButtonStyle == TPanelButtonStyle::IncDec) return {x, y, 2 * kArrowWidth - 1, kButtonHeight};
  if (control.ButtonStyle != TPanelButtonStyle::Radio) return {x, y, width, kButtonHeight};
  int count = std::max(control.Count, 1), columns = std::max(control.Columns, 1);
  int across = std::min(count, columns), down = (count + columns - 1) / columns;
  return {x, y, across * (width - 1) + 1, down * (kButtonHeight - 1) + 1};
}

// A rectangle around the bounds, grow pixels out of them on every side.
void TSheetDrawing::Rect(const char* kind, const TBounds& bounds, double grow) {
  Out << "<rect class=\"" << kind << "\" x=\"";
  Out.Num(bounds.X - grow) << "\" y=\"";
  Out.Num(bounds.Y - grow) << "\" width=\"";
  Out.Num(bounds.Width + 2 * grow) << "\" height=\"";
  Out.Num(bounds.Height + 2 * grow) << "\"/>";
}

// text: encoded tells whether it is HTML text already, else bytes from the files.
void TSheetDrawing::Button(double x, double y, double width, bool lit, std::string_view text, bool encoded) {
  Out << (lit ? "<rect class=\"button on\" x=\"" : "<rect class=\"button\" x=\"");
  Out.Num(x) << "\" y=\"";
  Out.Num(y) << "\" width=\"";
  Out.Num(width) << "\" height=\"";
  Out.Num(kButtonHeight) << "\"/>";
  if (text.empty()) return;
  Out << "<text x=\"";
  Out.Num(x + width / 2) << "\" y=\"";
  Out.Num(y + 9.5) << "\">";
  if (encoded)
    Out << text;
  else
    Out.Text(text);
  Out << "</text>";
}

// A display of a value's text; text is HTML text already.
void TSheetDrawing::ValueBox(const char* kind, double x, double y, double width, double height, std::string_view text) {
  Out << "<rect class=\"" << kind << "\" x=\"";
  Out.Num(x) << "\" y=\"";
  Out.Num(y) << "\" width=\"";
  Out.Num(width) << "\" height=\"";
  Out.Num(height) << "\"/>";
  if (text.empty()) return;
  Out << "<text x=\"";
  Out.Num(x + width / 2) << "\" y=\"";
  Out.Num(y + height / 2 + 3) << "\">" << text << "</text>";
}

// The parameter's name, then its value and text in every variation, the active one marked; a
// mode's name, value and text.
void TSheetDrawing::ControlTitle(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place) {
  const TPanelRef& ref = place.Control->Ref;
  // A value shown by two controls (a knob and its display) has the same title twice.
  for (const TWrittenTitle& written : FTitles)
    if (written.Ref == ref) {
      Out.Again(written.Start, written.Length);
      return;
    }
  size_t start = Out.Size();
  const TModuleKnowledge& knowledge = box.Module->Knowledge();
  bool mode = ref.Kind == TPanelRefKind::Mode;
  std::string_view name = ListedName(mode ? knowledge.Modes : knowledge.Params, ref.Index);
  Out << "<title>";
  if (name.empty())
    (Out << (mode ? "mode " : "parameter ")).Int(ref.Index + 1);
  else
    Out.Text(name);
  auto value = [&](int stored, std::span<const uint8_t> params) {
    std::string_view text = ValueText(box, place, stored, params);
    Out << text;
    if (!IsNumber(text, stored)) (Out << " (").Int(stored) << ')';
  };
  if (mode) {
    Out << ": ";
    if (place.Value >= 0)
      value(place.Value, {});
    else
      Out << "not stored";
  } else if (box.Params != nullptr && ref.Index >= 0) {
    Variations(area, *box.Params, ref.Index, place.Row, value);
  }
  if (const TParamAssignments* assignments = AssignmentsOf(area, box, ref)) Assignments(*assignments);
  Out << "</title>";
  FTitles.push_back({ref, start, Out.Size() - start});
}

// The value in every variation; once for all where they hold the same and its text reads no other.
template <typename TValue>
void TSheetDrawing::Variations(const TAreaGeometry& area, const TParamSet& set, int index, const TDisplayRow* row,
                               TValue value) {
  const TParams* first = nullptr;
  bool same = row == nullptr || row->Dependencies.empty();
  int stored = 0;
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* record = set.GetVariation(v);
    if (record == nullptr || index >= record->GetValueCount()) continue;
    if (first == nullptr) {
      first = record;
      stored = record->GetValue(index);
    }
    same = same && record->GetValue(index) == stored;
  }
  if (first == nullptr) return;
  if (same) {
    Out << ": ";
    value(stored, first->Values());
    Out << " in every variation";
    return;
  }
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* record = set.GetVariation(v);
    if (record == nullptr || index >= record->GetValueCount()) continue;
    Out << '\n';
    Out.Text(VariationName(record->Variation & 0x0F)) << ": ";
    value(record->GetValue(index), record->Values());
    if (record->Variation == area.ActiveVariation) Out << ", active";
  }
}

const TParamAssignments* TSheetDrawing::AssignmentsOf(const TAreaGeometry& area, const TModuleBox& box,
                                                     const TPanelRef& ref) const {
  if (Controls == nullptr || ref.Kind != TPanelRefKind::Param || ref.Index < 0 || ref.Index > 127) return nullptr;
  return Controls->AssignmentsOf(
      {static_cast<uint8_t>(area.Location), static_cast<uint8_t>(box.Index), static_cast<uint8_t>(ref.Index)});
}

// "knob A1-1", "controller 7", "morph 1 (Wheel): +50 in 1, 2, init; -20 in 3": of a morph group,
// the variations of each range in file order.
void TSheetDrawing::Assignments(const TParamAssignments& assignments) {
  for (int knob : assignments.Knobs) Out << "\nknob " << Controls->Knobs[static_cast<size_t>(knob)].Label;
  for (int controller : assignments.Controllers)
    (Out << "\ncontroller ").Int(Controls->Controllers[static_cast<size_t>(controller)].Controller);
  const std::vector<TParamAssignments::TMorphUse>& morphs = assignments.Morphs;
  std::vector<bool> said(morphs.size(), false);
  int group = -1;
  for (size_t m = 0; m < morphs.size(); ++m) {
    if (said[m]) continue;
    if (morphs[m].Group != group) {
      group = morphs[m].Group;
      (Out << "\nmorph ").Int(group + 1);
      const std::string& name = Controls->Morphs[static_cast<size_t>(group)].Name;
      if (!name.empty()) (Out << " (").Text(name) << ')';
      Out << ": ";
    } else {
      Out << "; ";
    }
    int range = morphs[m].Range;
    Out << (range > 0 ? "+" : range < 0 ? "-" : "");
    Out.Int(range < 0 ? -range : range) << " in ";
    for (size_t n = m; n < morphs.size(); ++n) {
      if (said[n] || morphs[n].Group != group || morphs[n].Range != range) continue;
      said[n] = true;
      if (n > m) Out << ", ";
      Out.Text(VariationName(morphs[n].Variation & 0x0F));
    }
  }
}

void TSheetDrawing::CableEnd(const TAreaGeometry& area, int box, bool output, int connector) {
  Out << AreaName(area.Location) << ':';
  Out.Int(area.Modules[static_cast<size_t>(box)].Index) << (output ? ":out:" : ":in:");
  Out.Int(connector);
}

void TSheetDrawing::Cable(const TAreaGeometry& area, const TCablePath& cable) {
  Out << "<g class=\"cable k" << char('0' + (cable.Color & 7)) << (cable.InIn ? " inin" : "") << "\" data-from=\"";
  CableEnd(area, cable.FromBox, !cable.InIn, cable.Cable->ConnectorFrom);
  Out << "\" data-to=\"";
  CableEnd(area, cable.ToBox, false, cable.Cable->ConnectorTo);
  Out << "\" data-x1=\"";
  Out.Num(cable.From.X) << "\" data-y1=\"";
  Out.Num(cable.From.Y) << "\" data-x2=\"";
  Out.Num(cable.To.X) << "\" data-y2=\"";
  Out.Num(cable.To.Y) << "\"><path class=\"o\" d=\"";
  // The curve twice: its outline, then the cable.
  size_t start = Out.Size();
  Out << 'M';
  Out.Num(cable.From.X) << ' ';
  Out.Num(cable.From.Y) << " Q";
  Out.Num(cable.Control.X) << ' ';
  Out.Num(cable.Control.Y) << ' ';
  Out.Num(cable.To.X) << ' ';
  Out.Num(cable.To.Y);
  size_t length = Out.Size() - start;
  Out << "\"/><path class=\"c\" d=\"";
  Out.Again(start, length) << "\"/></g>\n";
}

}  // namespace ps
