#pragma once
// The style sheets of the patch sheet: the page's, and the drawing's alone for an SVG file.
#include <string_view>

namespace ps {

// The drawing: boxes, their colours (a palette of our own for the colour numbers 0 to 24),
// connectors by type, cables by colour.
inline std::string_view SheetDrawingStyle() {
  return R"css(.drawing{display:block;width:100%;height:auto;background:#fbfbfc;border:1px solid #d5d9df;border-radius:4px}.box{stroke:#5d6673;stroke-width:1}.unknown .box{stroke-dasharray:4 3;stroke:#b03030}.drawing text{font:11px/1 "DejaVu Sans",Arial,sans-serif;fill:#1d232b}.drawing text.short{font-size:9px;fill:#5d6673;text-anchor:end}.drawing text.short.below{text-anchor:start}.unknown text.short{fill:#b03030}.jack{stroke:#1d232b;stroke-width:.8}.jack.red{fill:#d83a34}.jack.blue{fill:#2f62c9}.jack.yellow{fill:#e8c21a}.jack.orange{fill:#ef8a1a}.jack.blue_red{fill:#2f62c9;stroke:#d83a34;stroke-width:1.6}.jack.yellow_orange{fill:#e8c21a;stroke:#ef8a1a;stroke-width:1.6}.jack.other{fill:#9aa3ad}.cable path{fill:none;stroke-linecap:round}.cable .o{stroke:#1d232b;stroke-width:4;stroke-opacity:.55}.cable .c{stroke-width:2.4}.cable.inin .c,.cable.inin .o{stroke-dasharray:7 4}.k0 .c{stroke:#e0342c}.k1 .c{stroke:#2f62c9}.k2 .c{stroke:#e8c21a}.k3 .c{stroke:#ef8a1a}.k4 .c{stroke:#2f9e44}.k5 .c{stroke:#8e44c9}.k6 .c{stroke:#f4f4f4}.k7 .c{stroke:#9aa3ad}a:hover .box{stroke:#000;stroke-width:2}.box.c0{fill:#e4e7ec}.box.c1{fill:#e2dab5}.box.c2{fill:#d6ebcb}.box.c3{fill:#b5e2ca}.box.c4{fill:#cbe2eb}.box.c5{fill:#bab5e2}.box.c6{fill:#e9cbeb}.box.c7{fill:#e2b5c0}.box.c8{fill:#ebddcb}.box.c9{fill:#d0e2b5}.box.c10{fill:#cbebd2}.box.c11{fill:#b5e1e2}.box.c12{fill:#cbcfeb}.box.c13{fill:#d4b5e2}.box.c14{fill:#ebcbdb}.box.c15{fill:#e2c4b5}.box.c16{fill:#e6ebcb}.box.c17{fill:#b6e2b5}.box.c18{fill:#cbebe4}.box.c19{fill:#b5c6e2}.box.c20{fill:#d9cbeb}.box.c21{fill:#e2b5d6}.box.c22{fill:#ebcdcb}.box.c23{fill:#e2deb5}.box.c24{fill:#d3ebcb})css";
}

// The whole page: the drawing's rules, then the page's (header, legend and its toggles, tables, print).
std::string_view SheetStyle();

}  // namespace ps
