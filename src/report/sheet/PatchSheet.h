#pragma once
// The patch sheet: one self-contained HTML page that shows a decoded file. Its header (category,
// voices, the cable colours shown, how far the decoding got, the patch notes), a drawing of each
// area (modules as their panels at their grid places, connectors, controls showing the active
// variation, cables in their colours, toggled per colour without any script), and a table per
// module of its parameters in every variation and its modes, each value as the instrument shows
// it with its stored number beside it. A performance gives its four slots so. Printed, each area
// gets an A4 landscape page of its own, the tables follow.
#include <string>
#include <string_view>

#include "knowledge/DisplayTexts.h"
#include "report/sheet/PatchGeometry.h"
#include "report/sheet/SheetDrawing.h"

namespace ps {

class TPanelTable;
struct TDecodedFile;

// For one thread of work: it keeps the texts of the values it showed.
class TPatchSheet {
public:
  // rules: the texts of values, none shows their numbers; panels: none draws every module as a
  // box. Borrowed.
  TPatchSheet(const TDisplayRules* rules, const TPanelTable* panels);

  // What the drawings are made with.
  TDrawingKnowledge Drawing() const { return {FPanels, FTexts.Rules()}; }

  // The page of a file that loaded, appended to out; title names it (its path).
  void WritePage(const TDecodedFile& file, std::string_view title, std::string& out);
  // One area's drawing alone, as an SVG document of its own, appended to out; area made with
  // Drawing(). controls: the patch's, for the assignments of its controls; none shows none.
  void WriteSvg(const TAreaGeometry& area, std::string& out, const TPatchControls* controls = nullptr);

private:
  // HTML text, as the page holds it.
  TDisplayTexts FTexts;
  const TPanelTable* FPanels;
  // Of the panels of FPanels.
  TPanelMarkup FPanelMarkup;
};

}  // namespace ps
