#pragma once
// The patch sheet: one self-contained HTML page that shows a decoded file. Its header (category,
// voices, the cable colours shown, how far the decoding got, the patch notes), a drawing of each
// area (modules at their grid places, connectors, cables in their colours, toggled per colour
// without any script), and a table per module of its parameters in every variation and its modes,
// with the values' texts where their value types have them. A performance gives its four slots
// so. Printed, each area gets an A4 landscape page of its own, the tables follow.
#include <string>
#include <string_view>

#include "report/sheet/PatchGeometry.h"
#include "report/sheet/ValueTypes.h"

namespace ps {

class TParamKnowledgeTable;
struct TDecodedFile;

class TPatchSheet {
public:
  // params: for the texts of values; may be none. Borrowed.
  explicit TPatchSheet(const TParamKnowledgeTable* params) : FTypes(params) {}

  // The page of a file that loaded, appended to out; title names it (its path).
  void WritePage(const TDecodedFile& file, std::string_view title, std::string& out) const;
  // One area's drawing alone, as an SVG document of its own, appended to out.
  void WriteSvg(const TAreaGeometry& area, std::string& out) const;

private:
  TValueTypes FTypes;
};

}  // namespace ps
