#pragma once
// The SVG drawing of one area of a patch, as the page holds it or as a document of its own: each
// module a <g> at its place (its panel with connectors, controls, labels, lamps and lines; or a
// box), each cable a curve. The elements carry what they show for scripts and tests:
//   module     data-area (VA, FX), data-index, data-type, data-x, data-y (its top left corner)
//   connector  data-connector (in:N, out:N), data-cx, data-cy (its centre)
//   control    data-param (p:N, m:N), data-value (the active variation's value, the mode's)
//   cable      data-from, data-to (AREA:MODULE:in|out:N), data-x1, data-y1, data-x2, data-y2
// all in the drawing's units, the editor's pixels.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "knowledge/DisplayTexts.h"
#include "knowledge/Panel.h"
#include "report/sheet/HtmlOut.h"
#include "report/sheet/PatchGeometry.h"

namespace ps {

class TModule;
class TParamSet;

// The row of the module's parameter or mode in the texts' rules, or none.
const TDisplayRow* FindDisplayRow(const TDisplayTexts& texts, const TModule& module, TValueKind kind, int index);

// The markup of the fixed items of each panel drawn (labels, lines, lamps, displays), which is the
// same for every module of its type: made once for a thread of work.
using TPanelMarkup = std::unordered_map<const TPanel*, std::string>;

class TSheetDrawing {
public:
  // texts: HTML text. Borrowed.
  TSheetDrawing(THtmlOut& out, TDisplayTexts& texts, TPanelMarkup& panels) : Out(out), Texts(texts), Panels(panels) {}

  // ids of the area's module tables start with id; a standalone drawing links to none.
  void Write(const TAreaGeometry& area, const std::string& id, bool standalone);

private:
  void Module(const TAreaGeometry& area, const TModuleBox& box, const std::string& id, bool standalone);
  void ModuleStart(const TAreaGeometry& area, const TModuleBox& box);
  void BoxFace(const TModuleBox& box);
  void PanelFace(const TModuleBox& box);
  void PanelItems(const TModuleBox& box);
  void WritePanelItems(const TPanel& panel);
  void Connectors(const TModuleBox& box);
  void Connector(const TModuleBox& box, const TConnectorPoint& point, bool output, int number);
  void Stub(const TModuleBox& box, const TStub& stub);
  void Control(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place);
  void Knob(const TControlPlace& place, double x, double y);
  void Slider(const TControlPlace& place, double x, double y);
  void Buttons(const TModuleBox& box, const TControlPlace& place, double x, double y);
  void Button(double x, double y, double width, bool lit, std::string_view text, bool encoded);
  void ValueBox(const char* kind, double x, double y, double width, double height, std::string_view text);
  void ControlTitle(const TAreaGeometry& area, const TModuleBox& box, const TControlPlace& place);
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
  std::vector<TWrittenTitle> FTitles;
};

}  // namespace ps
