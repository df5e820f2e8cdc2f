/*
 * Draws one area of a patch as SVG, from geometry that was worked out before. The fixed parts of a
 * panel are rendered once, kept as text and placed in each module by reference; what depends on a
 * module's values is drawn on top, and the cables come last. Everything is appended to one output,
 * and repeated pieces such as a cable's curve or a hover title are copied from what was already
 * written. Children of a module use coordinates relative to it, while the data attributes of
 * connectors and cables hold those of the area.
 */
#include "report/sheet/SheetDrawing.h"

#include <algorithm>
#include <cmath>

#include "format/Patch.h"
#include "knowledge/PanelTable.h"
#include "report/drawing/HoverLines.h"
#include "report/drawing/PanelLayout.h"
#include "report/sheet/SheetStyle.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// Free space on each side of the drawing, in the units of the view box.
constexpr double kMargin = 12;

// The knowledge's connector type as a class name: letters and "_" only.
std::string_view TypeClass(std::string_view type) {
  // The result goes into a class attribute without encoding, so one character outside the set
  // turns the whole type into "other": "audio_2" does because of its digit. An empty type does
  // too, which leaves no connector without a colour class.
  for (char c : type)
    if (!((c >= 'a' && c <= 'z') || c == '_')) return "other";
  return type.empty() ? std::string_view("other") : type;
}

// Indexed by the enum's value, so the order must follow the enum. Kinds that look alike share a
// class.
constexpr std::string_view kOtherClass[] = {"bitmap", "frame", "trig", "trig", "frame", "bitmap"};  // by TPanelOtherKind

}  // namespace

// Null stands for no rule, whether there are no rules at all or none for this value. Callers pass
// it on to the texts and test it before reading a range.
const TDisplayRow* FindDisplayRow(const TDisplayTexts& texts, const TModule& module, TValueKind kind, int index) {
  const TDisplayRules* rules = texts.Rules();
  return rules != nullptr ? rules->Find(module.GetTypeId(), kind, index) : nullptr;
}

void TSheetDrawing::Write(const TAreaGeometry& area, const std::string& id, bool standalone) {
  // The origin stays in view even if the modules start further right, and a negative edge widens
  // the view: Left -20 gives -32, Left 50 gives -12. The sizes are measured from these two, and an
  // empty area still gets the room of one panel by one row.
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
  // A document of its own has no page to take styles from, so it carries them itself.
  if (standalone) Out << "<style>" << SheetDrawingStyle() << "</style>\n";
  Definitions(area);
  // Later elements are painted over earlier ones in SVG, so writing all the modules first puts the
  // cables on top of them.
  for (const TModuleBox& box : area.Modules) Module(area, box, id, standalone);
  for (const TCablePath& cable : area.Cables) Cable(area, cable);
  Out << "</svg>\n";
}

void TSheetDrawing::Module(const TAreaGeometry& area, const TModuleBox& box, const std::string& id, bool standalone) {
  // The target is the id that the page gives to the module's table. A standalone drawing has no
  // tables and so no links; the end of this method must close what was opened here.
  if (!standalone) {
    Out << "<a href=\"#" << id << "-m";
    Out.Int(box.Index) << "\">";
  }
  ModuleStart(area, box);
  if (box.Panel != nullptr) {
    PanelFace(box);
    (Out << "<use href=\"#panel-").Int(box.Panel->ModuleType) << "\"/>";
    // Titles are remembered by parameter reference, which tells controls apart only within one
    // module. Kept longer, they would show another module's values.
    FTitles.clear();
    // The controls follow the shared art, so a lit button or a pointer covers the plain one below
    // it.
    for (const TControlPlace& place : box.Controls) Control(area, box, place);
  } else {
    BoxFace(box);
  }
  Connectors(box);
  for (const TStub& stub : box.Stubs) Stub(box, stub);
  Out << "</g>";
  Out << (standalone ? "\n" : "</a>\n");
}

// Opens the module's group, which Module closes. The translation moves the origin to the module's
// corner, so the code for its faces, controls and connectors subtracts box.At from area
// coordinates.
void TSheetDrawing::ModuleStart(const TAreaGeometry& area, const TModuleBox& box) {
  Out << "<g class=\"module" << (box.Panel != nullptr ? " panel" : "") << (box.Described ? "" : " unknown")
      << "\" data-area=\"" << AreaName(area.Location) << "\" data-index=\"";
  Out.Int(box.Index) << "\" data-type=\"";
  Out.Int(box.Module->GetTypeId()) << "\" data-x=\"";
  Out.Num(box.At.X) << "\" data-y=\"";
  Out.Num(box.At.Y) << "\" transform=\"translate(";
  Out.Num(box.At.X) << ' ';
  Out.Num(box.At.Y) << ")\"><rect class=\"box c";
  // The remainder keeps the class within the 25 box colours, so 27 is drawn as c2.
  Out.Int(box.Color % 25) << '"';
  // A module without a panel is inset by one unit on each side: the corner moves by 1 and both
  // sizes shrink by 2. A panel fills its place exactly.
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
  // ShownName is already cut to fit. The ellipsis marks the cut, and the full name is given on
  // hover.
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
  // The type follows as a span of the same text, so it starts where the name ends, however wide
  // the font makes it. Both statements joined by the comma depend on TypeShown.
  if (box.TypeShown) (Out << "<tspan class=\"type\" dx=\"").Num(kLabelGap) << "\">", Out.Text(box.ShortName) << "</tspan>";
  Out << "</text>";
}

void TSheetDrawing::Definitions(const TAreaGeometry& area) {
  bool any = false;
  for (const TModuleBox& box : area.Modules) {
    // The insert tells whether the panel is new to this document. Modules of one type share a
    // definition, also across the areas of a page, as two elements with the same id would clash.
    if (box.Panel == nullptr || !Panels.Defined.insert(box.Panel).second) continue;
    // The wrapper is opened at the first new panel, so an area that needs none writes nothing.
    if (!any) Out << "<defs>";
    any = true;
    Out << Art(*box.Panel);
  }
  if (any) Out << "</defs>\n";
}

// Gives the markup of a panel, rendering it on first use. The entry is found by the panel's
// address, so the panels must stay where they are as long as this store is used.
const std::string& TSheetDrawing::Art(const TPanel& panel) {
  auto [art, added] = Panels.Art.try_emplace(&panel);
  if (added) {
    THtmlOut out(art->second);
    // A second drawing writes into the stored string, not into the page. It gets no controls,
    // since the art must not depend on any module's assignments.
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
    // SVG places a text by its baseline, so the label's stored top edge is moved down.
    Out.Int(label.Y + kLabelBaseline) << "\">";
    Out.Text(label.Text) << "</text>";
  }
  // Weight is a class of the whole path, so the lines are sorted into one path for each weight.
  // The first line of a weight opens the path and later ones just move on: 20 across from 4,10 and
  // 5 down from 8,2 give "M4 10h20M8 2v5".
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
      Out.Int(led.Y) << "\" width=\"";
      Out.Num(kMeterWidth) << "\" height=\"";
      Out.Num(kMeterHeight) << "\"/>";
    } else {
      Out << "<circle class=\"led\" cx=\"";
      // The lamp's stored place is its upper left corner, while a circle is placed by its centre.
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
  // The art holds the buttons unlit, so the lit index -1 is not used. Flat buttons add nothing
  // here, because their text changes with the value.
  for (const TPanelControl& control : panel.Controls)
    if (control.Kind == TPanelControlKind::Button) ButtonArt(control, control.X, control.Y, -1, true);
  Out << "</g>";
}

// Writes a point of the area as two attributes relative to the module: 300 in a module at 255
// becomes 45. The names are passed in to suit the element.
void TSheetDrawing::Local(const TModuleBox& box, TPoint at, const char* x, const char* y) {
  Out << ' ' << x << "=\"";
  Out.Num(at.X - box.At.X) << "\" " << y << "=\"";
  Out.Num(at.Y - box.At.Y) << '"';
}

// A connector's position in its list is its number, the same that cables carry, so the lists must
// keep their order.
void TSheetDrawing::Connectors(const TModuleBox& box) {
  for (size_t i = 0; i < box.Inputs.size(); ++i) Connector(box, box.Inputs[i], false, static_cast<int>(i));
  for (size_t i = 0; i < box.Outputs.size(); ++i) Connector(box, box.Outputs[i], true, static_cast<int>(i));
}

void TSheetDrawing::Connector(const TModuleBox& box, const TConnectorPoint& point, bool output, int number) {
  Out << "<circle class=\"jack " << TypeClass(point.Type) << '"';
  Local(box, point.At, "cx", "cy");
  Out << " r=\"";
  Out.Num(box.Panel != nullptr ? kPanelJackRadius : kBoxJackRadius) << "\" data-connector=\"" << (output ? "out:" : "in:");
  // These two stay in area coordinates, unlike the circle's own centre, and so can be compared
  // with the ends written for the cables.
  Out.Int(number) << "\" data-cx=\"";
  Out.Num(point.At.X) << "\" data-cy=\"";
  Out.Num(point.At.Y) << "\"><title>";
  Out.Text(ConnectorLine(point.Name, point.Type, output)) << "</title></circle>";
}

// A line out of the edge to a diamond, where the cables end.
void TSheetDrawing::Stub(const TModuleBox& box, const TStub& stub) {
  // From the edge the path runs level to the stub, steps left by the mark's size and draws the
  // diamond. With a size of 3 and the stub at 0,0 its corners are -3,0, then 0,-3, then 3,0, then
  // 0,3. The level run keeps the edge's height, so edge and stub must share it for the mark to be
  // centred.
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
  Out.Num(stub.At.Y) << "\"><title>";
  Out.Text(StubLine(stub.Output, stub.Connector)) << "</title></path>";
}

std::string_view TSheetDrawing::ValueText(const TModuleBox& box, const TControlPlace& place, int value,
                                          std::span<const uint8_t> params) {
  // A mode's text reads the other modes only, as in the tables.
  bool mode = place.Control->Ref.Kind == TPanelRefKind::Mode;
  return Texts.Text(place.Row, value, {mode ? std::span<const uint8_t>() : params, box.Module->ModeValues()});
}

// A negative value means that nothing is stored. The empty text then leaves the display blank,
// where asking for a text of -1 could show something the file does not hold.
std::string_view TSheetDrawing::Shown(const TModuleBox& box, const TControlPlace& place) {
  return place.Value < 0 ? std::string_view() : ValueText(box, place, place.Value, box.ActiveValues);
}

void TSheetDrawing::Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place) {
  const TPanelControl& control = *place.Control;
  double x = place.At.X - box.At.X, y = place.At.Y - box.At.Y;
  // Indexed by the control's kind, so the order must be that of the enum.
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
  // An assigned control is framed, once for knobs and once for morphs. With both, the morph ring
  // takes twice the gap and lies outside the other; alone it takes the inner place.
  if (const TParamAssignments* assignments = AssignmentsOf(area, box, control.Ref)) {
    TRect bounds = ControlBounds(control, x, y);
    if (!assignments->Knobs.empty()) Rect("ring k", bounds, kRingGap);
    if (!assignments->Morphs.empty()) Rect("ring m", bounds, assignments->Knobs.empty() ? kRingGap : 2 * kRingGap);
  }
  ControlTitle(area, box, place);
  Out << "</g>";
}

void TSheetDrawing::Knob(const TControlPlace& place, double x, double y) {
  double radius = KnobDiameter(*place.Control) / 2;
  // The angle counts clockwise from straight up, and y grows downwards, hence the sine for x and
  // the subtracted cosine for y. At 0 the pointer ends above the centre, at 90 to its right. It
  // stops one unit short of the rim.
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
  double length = SliderLength(*place.Control);
  // The filled share of the track. An empty range or a value not stored gives 0, which also avoids
  // a division by zero, and a value outside the range is held at an end. For 25 in 0 to 100 and a
  // length of 40 the level is 10 high and starts 30 below the top.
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
  // True means that the buttons are separate ones and the lit one, if there is one to draw, is
  // done. False means a flat button, which is drawn below with its text.
  if (ButtonArt(control, x, y, LitButton(control, place.Value), false)) {
    // The unlit buttons are the art's, under the module's: the whole group answers the pointer.
    Rect("hit", ControlBounds(control, x, y), 0);
    return;
  }
  // A flat button shows its own text of the value where the panel gives it, else the display rule's.
  double width = ButtonWidth(control);
  // The panel's own text is raw and still has to be encoded, while the display rule's text is HTML
  // already; the last argument keeps the two apart.
  if (std::string_view own = ButtonText(control, place.Value); !own.empty())
    Button(x, y, width, false, own, false);
  else
    Button(x, y, width, false, Shown(box, place), true);
}

// Serves both layers. For the art it draws all the buttons plain; for a module just the lit one,
// which covers its plain twin. Of three buttons with the second lit, the art has three and the
// module adds one. Arrow buttons are not lit, so a module adds none. A flat button draws nothing
// and returns false.
bool TSheetDrawing::ButtonArt(const TPanelControl& control, double x, double y, int lit, bool art) {
  if (IsFlatButton(control)) return false;
  bool arrows = control.ButtonStyle == TPanelButtonStyle::IncDec;
  for (int i = 0; i < ButtonCount(control); ++i) {
    if (!art && (arrows || i != lit)) continue;
    TRect button = ButtonRect(control, x, y, i);
    // The arrows flag doubles as the encoding flag: the texts of arrow buttons are passed on as
    // HTML, those of others get encoded.
    Button(button.X, button.Y, button.Width, !art, ButtonText(control, i), arrows);
  }
  return true;
}

// A rectangle around the bounds, grow pixels out of them on every side.
void TSheetDrawing::Rect(const char* kind, const TRect& bounds, double grow) {
  Out << "<rect class=\"" << kind << "\" x=\"";
  // Moving the corner out by grow takes twice that on the size: a width of 20 grown by 3 becomes
  // 26.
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
  // Without a text the rectangle stands alone and no empty text element is written.
  if (text.empty()) return;
  Out << "<text x=\"";
  Out.Num(x + width / 2) << "\" y=\"";
  Out.Num(y + kButtonBaseline) << "\">";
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
  // The baseline lies a little below the middle, so that the text looks centred in height.
  Out.Num(y + height / 2 + kDisplayBaselineDrop) << "\">" << text << "</text>";
}

// The parameter's name, then its value and text in every variation, the active one marked; a
// mode's name, value and text.
void TSheetDrawing::ControlTitle(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place) {
  const TPanelRef& ref = place.Control->Ref;
  // A value shown by two controls (a knob and its display) has the same title twice.
  for (const TWrittenTitle& written : FTitles)
    if (written.Ref == ref) {
      // Copies the earlier title from the output instead of working it out again. This holds
      // because titles are collected per module and output already written stays in place.
      Out.Again(written.Start, written.Length);
      return;
    }
  // An offset, not a pointer, since the string may move as it grows.
  size_t start = Out.Size();
  const TModuleKnowledge& knowledge = box.Module->Knowledge();
  bool mode = ref.Kind == TPanelRefKind::Mode;
  Out << "<title>";
  Out.Text(ControlName(knowledge, ref));
  // Writes the text and adds the stored number where the text is not that number, for instance
  // "2.5 (40)". The parameters come from the caller, because each variation must be read with its
  // own values.
  auto value = [&](int stored, std::span<const uint8_t> params) {
    std::string_view text = ValueText(box, place, stored, params);
    Out << text;
    if (!IsNumberText(text, stored)) (Out << " (").Int(stored) << ')';
  };
  if (mode) {
    if (place.Value < 0) {
      Out << kNotStored;
    } else {
      Out << ": ";
      value(place.Value, {});
    }
  } else if (box.Params != nullptr && ref.Index >= 0) {
    // A negative index or a module without stored parameters leaves the title at the name.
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
  TShownVariations shown = ShownVariations(set, index, row);
  // No variation stores this parameter, so there is nothing to add after the name.
  if (shown.First == nullptr) return;
  if (shown.Once) {
    Out << ": ";
    value(shown.First->GetValue(index), shown.First->Values());
    Out << kInEveryVariation;
    return;
  }
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* record = set.GetVariation(v);
    // A missing record or one too short for this index gets no line, so fewer lines than
    // variations can appear.
    if (!Stores(record, index)) continue;
    Out << '\n';
    Out.Text(VariationName(record->Variation & 0x0F)) << ": ";
    value(record->GetValue(index), record->Values());
    // Compares the whole stored number, while the name above is taken from its low four bits.
    if (record->Variation == area.ActiveVariation) Out << kActiveMark;
  }
}

// Controls may be null, as it is for a drawing asked for without them; the null result then makes
// the callers draw no rings and list no assignments.
const TParamAssignments* TSheetDrawing::AssignmentsOf(const TAreaGeometry& area, const TModuleBox& box,
                                                     const TPanelRef& ref) const {
  return ControlAssignments(Controls, area.Location, box.Index, ref);
}

// Reads through Controls without a test, so it must be called with something AssignmentsOf found.
void TSheetDrawing::Assignments(const TParamAssignments& assignments) {
  for (const std::string& line : AssignmentLines(*Controls, assignments)) (Out << '\n').Text(line);
}

void TSheetDrawing::CableEnd(const TAreaGeometry& area, int box, bool output, int connector) {
  Out << AreaName(area.Location) << ':';
  // The box is a position in area.Modules, but the number written is the module's own. Output 0 of
  // module 3 becomes the area's name and ":3:out:0", with the same ending as the connector's data
  // attribute.
  Out.Int(area.Modules[static_cast<size_t>(box)].Index) << (output ? ":out:" : ":in:");
  Out.Int(connector);
}

void TSheetDrawing::Cable(const TAreaGeometry& area, const TCablePath& cable) {
  // The digit after k is the masked colour, from 0 to 7, as counted for the toggles. A cable
  // between two inputs gets a further class, and its first end is named as an input.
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
  // Must be taken before anything else is written, or the copy would include the markup that
  // follows the curve.
  size_t length = Out.Size() - start;
  Out << "\"/><path class=\"c\" d=\"";
  Out.Again(start, length) << "\"/></g>\n";
}

}  // namespace ps
