#pragma once
// The SVG drawing of one area of a patch, as the page holds it or as a document of its own: each
// module a <g> at its place (its panel with connectors, controls, labels, lamps and lines; or a
// box), each cable a curve. What a panel shows the same in every module of its type is defined
// once in the document and used by each module (TPanelMarkup). The elements carry what they show
// for scripts and tests:
//   module     data-area (VA, FX), data-index, data-type, data-x, data-y (its top left corner)
//   connector  data-connector (in:N, out:N), data-cx, data-cy (its centre)
//   control    data-param (p:N, m:N), data-value (the active variation's value, the mode's); a
//              rect "ring k" around it where a knob turns the parameter, "ring m" where a morph moves it
//   cable      data-from, data-to (AREA:MODULE:in|out:N), data-x1, data-y1, data-x2, data-y2
// all in the drawing's units, the editor's pixels.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "knowledge/DisplayTexts.h"
#include "knowledge/Panel.h"
#include "report/sheet/HtmlOut.h"
#include "report/drawing/PanelLayout.h"
#include "report/sheet/PatchGeometry.h"
#include "report/controls/PatchControls.h"

namespace ps {

class TModule;
class TParamSet;

// The row of the module's parameter or mode in the texts' rules, or none.
const TDisplayRow* FindDisplayRow(const TDisplayTexts& texts, const TModule& module, TValueKind kind, int index);

// The art of each panel drawn that is the same in every module of its type: its labels, lines,
// lamps, displays and pictures, and the buttons of its radio groups and arrow pairs and its push
// buttons as they stand unlit. Made once for a thread of work as a <g id="panel-TYPE"> that each
// document defines once, before the first drawing that uses it, and each module uses.
struct TPanelMarkup {
  std::unordered_map<const TPanel*, std::string> Art;
  // The panels the document being written defines.
  std::unordered_set<const TPanel*> Defined;
};

class TSheetDrawing {
public:
  // texts: HTML text; controls: the patch's, for the assignments of each control, none for a
  // drawing without. Borrowed.
  TSheetDrawing(THtmlOut& out, TDisplayTexts& texts, TPanelMarkup& panels, const TPatchControls* controls = nullptr)
      : Out(out), Texts(texts), Panels(panels), Controls(controls) {}

  // ids of the area's module tables start with id; a standalone drawing links to none.
  void Write(const TAreaGeometry& area, const std::string& id, bool standalone);

private:
  void Module(const TAreaGeometry& area, const TModuleBox& box, const std::string& id, bool standalone);
  void ModuleStart(const TAreaGeometry& area, const TModuleBox& box);
  void BoxFace(const TModuleBox& box);
  void PanelFace(const TModuleBox& box);
  // The definitions of the area's panels the document does not define yet.
  void Definitions(const TAreaGeometry& area);
  const std::string& Art(const TPanel& panel);
  void WriteArt(const TPanel& panel);
  void ControlArt(const TPanelControl& control);
  void Connectors(const TModuleBox& box);
  void Connector(const TModuleBox& box, const TConnectorPoint& point, bool output, int number);
  void Stub(const TModuleBox& box, const TStub& stub);
  void Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place);
  void Knob(const TControlPlace& place, double x, double y);
  void Slider(const TControlPlace& place, double x, double y);
  void Buttons(const TModuleBox& box, const TControlPlace& place, double x, double y);
  // The buttons of a radio group, an arrow pair or a push button: for the panel's art (art) all
  // unlit; for a module only the button lit (0 for a push button), none for -1. False for the
  // flat buttons, which the art does not hold.
  bool ButtonArt(const TPanelControl& control, double x, double y, int lit, bool art);
  void Rect(const char* kind, const TRect& bounds, double grow);
  void Button(double x, double y, double width, bool lit, std::string_view text, bool encoded);
  void ValueBox(const char* kind, double x, double y, double width, double height, std::string_view text);
  void ControlTitle(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place);
  // The parameter's assignments, none for a mode or without the patch's controls.
  const TParamAssignments* AssignmentsOf(const TAreaGeometry& area, const TModuleBox& box, const TPanelRef& ref) const;
  // The knobs, controllers and morphs of the parameter, a line each.
  void Assignments(const TParamAssignments& assignments);
  template <typename TValue>
  void Variations(const TAreaGeometry& area, const TParamSet& set, int index, const TDisplayRow* row, TValue value);
  void Cable(const TAreaGeometry& area, const TCablePath& cable);
  void CableEnd(const TAreaGeometry& area, int box, bool output, int connector);
  // The text of the control's value as the instrument shows it, HTML text.
  std::string_view ValueText(const TModuleBox& box, const TControlPlace& place, int value,
                             std::span<const uint8_t> params);
  // The text of the value the control shows, or none where the file stores none.
  std::string_view Shown(const TModuleBox& box, const TControlPlace& place);
  // The place relative to the module's corner.
  void Local(const TModuleBox& box, TPoint at, const char* x, const char* y);

  // The titles of the module's controls written so far.
  struct TWrittenTitle {
    TPanelRef Ref;
    size_t Start = 0;
    size_t Length = 0;
  };

  THtmlOut& Out;
  TDisplayTexts& Texts;
  TPanelMarkup& Panels;
  const TPatchControls* Controls;
  std::vector<TWrittenTitle> FTitles;
};

}  // namespace ps
