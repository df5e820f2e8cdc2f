#pragma once
// The style sheets of the patch sheet: the page's, and the drawing's alone for an SVG file.
#include <string_view>

namespace ps {

// The drawing: boxes, their colours (a palette of our own for the colour numbers 0 to 24),
// connectors by type, cables by colour.
std::string_view SheetDrawingStyle();

// The whole page: the drawing's rules, then the page's (header, legend and its toggles, tables, print).
std::string_view SheetStyle();

}  // namespace ps
