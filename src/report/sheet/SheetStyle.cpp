/*
 * Puts together two style sheets from fixed CSS and from rules generated out of the palettes, so
 * that a colour is changed in its palette and not here. SheetStyle starts with the whole text of
 * SheetDrawingStyle and adds the page's rules. Each text is built on the first call and kept in a
 * static, so the returned views stay valid until the program ends. The order of the pieces
 * matters: of two CSS rules of equal weight the later one wins.
 */
#include "report/sheet/SheetStyle.h"

#include <string>

#include "report/drawing/DrawingPalette.h"
#include "report/sheet/CablePalette.h"

namespace ps {
namespace {

// One rule a cable colour: before, the colour's number, between, its colour, after.
std::string CableRules(std::string_view before, std::string_view between, std::string_view after) {
  // With ".k", " .c{stroke:" and "}" the first rule is ".k0 .c{stroke:", the colour of entry 0,
  // then "}".
  std::string rules;
  for (int c = 0; c < kCableColourCount; ++c) {
    rules += before;
    // Adding to '0' gives one digit, so this holds for colour numbers 0 to 9 and no further.
    rules += static_cast<char>('0' + c);
    rules += between;
    rules += HexColour(kCablePalette[static_cast<size_t>(c)]);
    rules += after;
  }
  return rules;
}

// The connectors' colours: of a dot on a box its fill (a type of two colours with the second as its
// rim), of a panel's ring its line (a type of two colours tinted inside).
std::string JackRules(bool ring) {
  // Called twice for the drawing: false for the dots on boxes, true for the rings on panels. The
  // extra .panel makes a ring's rule outweigh the dot's rule for the same type, which matches
  // inside a panel too.
  std::string rules;
  for (const TConnectorColour& colour : kConnectorColours) {
    rules += ring ? ".panel .jack." : ".jack.";
    rules += colour.Type;
    rules += ring ? "{stroke:" : "{fill:";
    rules += HexColour(colour.Rgb);
    if (!colour.Second.empty()) {
      rules += ring ? ";fill:" : ";stroke:";
      // The ring takes the prepared tint in Fill; the dot looks up the full colour of the second
      // type by its name.
      rules += HexColour(ring ? colour.Fill : ConnectorRgb(colour.Second));
      // A dot's rim is widened from .8 so that its colour shows. A ring needs no width here, as
      // ".panel .jack" sets 2.4.
      if (!ring) rules += ";stroke-width:1.6";
    }
    rules += '}';
  }
  // The class other has its own rule, with the colour for connectors outside the table.
  rules += ring ? ".panel .jack.other{stroke:" : ".jack.other{fill:";
  return rules + HexColour(kOtherConnectorRgb) + '}';
}

// One rule a module colour: ".box.c0{fill:#e4e7ec}".
std::string ModuleRules() {
  // to_string rather than a single digit, since the module colours run past 9: colour 12 gives
  // ".box.c12".
  std::string rules;
  for (int c = 0; c < kModuleColourCount; ++c)
    rules += ".box.c" + std::to_string(c) + "{fill:" + HexColour(kModulePalette[static_cast<size_t>(c)]) + '}';
  return rules;
}

}  // namespace

std::string_view SheetDrawingStyle() {
  // A cable's colour goes to .c alone. Its .o stays dark and is 4 wide against 2.4, which leaves
  // 0.8 showing on each side of the same path. In .hit, pointer-events:all lets an unfilled shape
  // answer to the pointer.
  static const std::string style = std::string(R"css(.drawing{font:11px/1 "DejaVu Sans",Arial,sans-serif;display:block;width:100%;height:auto;background:#fbfbfc;border:1px solid #d5d9df;border-radius:4px}.box{stroke:#5d6673;stroke-width:1}.unknown .box{stroke-dasharray:4 3;stroke:#b03030}.drawing text{fill:#1d232b}.drawing text.short{font-size:9px;fill:#5d6673;text-anchor:end}.drawing text.short.below{text-anchor:start}.unknown text.short{fill:#b03030}.jack{stroke:#1d232b;stroke-width:.8})css" + JackRules(false) + R"css(.cable path{fill:none;stroke-linecap:round}.cable .o{stroke:#1d232b;stroke-width:4;stroke-opacity:.55}.cable .c{stroke-width:2.4}.cable.inin .c,.cable.inin .o{stroke-dasharray:7 4}.stub{fill:#fff;stroke:#b03030;stroke-width:1.4}.drawing text.title{font-size:10px;font-weight:bold}.drawing tspan.type{font-size:8px;font-weight:normal;fill:#5d6673}text.label{font-size:9px;fill:#2a3038}.button+text,.selector+text,.field+text{font-size:8px;text-anchor:middle}.line{fill:none;stroke:#3a414b;stroke-width:.8}.line.thick{stroke-width:2}.led,.vu{fill:#4f9d4f;stroke:#1d232b;stroke-width:.5}.graph,.frame{fill:none;stroke:#5d6673;stroke-width:.8}.bitmap,.trig{fill:#9aa3ad}.knob circle{fill:#3a414b;stroke:#1d232b}.knob .pointer{stroke:#fff;stroke-width:1.6;stroke-linecap:round}.track{fill:#fff;stroke:#5d6673;stroke-width:.8}.level{fill:#5d6673}.button{fill:#eef0f3;stroke:#5d6673;stroke-width:.8}.button.on{fill:#f2c84b}.selector,.field{fill:#1d232b}.drawing .selector+text,.drawing .field+text{fill:#a8e6a0}.panel .jack{fill:#fff;stroke-width:2.4})css" + JackRules(true) + R"css(.panel .jack:hover,.knob:hover circle,.button:hover,.hit:hover{stroke:#000}.hit{fill:none;pointer-events:all}.ring{fill:none;stroke-width:1.6}.ring.k{stroke:)css" + HexColour(kKnobRingRgb) + R"css(}.ring.m{stroke:)css" + HexColour(kMorphRingRgb) + R"css(;stroke-dasharray:3 2})css") + CableRules(".k", " .c{stroke:", "}") +
                                   R"css(a:hover .box{stroke:#000;stroke-width:2})css" + ModuleRules();
  return style;
}

// An unchecked toggle .t3 hides the cables .k3 and dims the legend entry .l3 without a script. The
// ~ selector reaches later siblings, so the toggles must stand before the svg and the legend under
// the same parent. These rules are written out for 0 to 7, while the legend's colours follow
// kCableColourCount.
std::string_view SheetStyle() {
  // The toggles are made transparent rather than display:none, so they still take the keyboard
  // focus that outlines the legend. Print rules stand last to win over equal ones before them. A4
  // landscape less its margins is 190mm high, so a drawing of at most 165mm leaves 25mm for
  // headings. The marks in the tables reuse the ring colours of the drawing.
  static const std::string style = std::string(SheetDrawingStyle()) + R"css(body{font:14px/1.45 "DejaVu Sans",Arial,sans-serif;color:#1d232b;margin:0 auto;max-width:1400px;padding:16px 24px;background:#fff}h1{font-size:22px;margin:0 0 2px;word-break:break-all}h2{font-size:17px;margin:22px 0 8px;border-bottom:1px solid #d5d9df;padding-bottom:3px}h2.slot{font-size:20px;border-bottom:3px solid #1d232b}h3{font-size:14px;margin:14px 0 4px}h3 a{text-decoration:none}.kind,.note,.place,.loose,.empty{color:#5d6673}.short{color:#5d6673;font-weight:normal}.place{font-size:12px;font-weight:normal}.summary{display:grid;grid-template-columns:max-content auto;gap:2px 16px;margin:12px 0}.summary dt{font-weight:bold}.summary dd{margin:0}.stopped{color:#b03030}.notes pre{background:#f6f7f9;border:1px solid #d5d9df;padding:8px;white-space:pre-wrap}.raw code{word-break:break-all;font-size:12px}.toggle{position:absolute;opacity:0;pointer-events:none}.legend label{display:inline-block;padding:1px 8px;margin:2px;border:1px solid #b9c0c9;border-radius:10px;cursor:pointer;user-select:none}.legend label::before{content:"";display:inline-block;width:10px;height:10px;border-radius:5px;margin-right:5px;vertical-align:-1px;border:1px solid #1d232b})css" +
                                   CableRules(".l", "::before{background:", "}") + R"css(.t0:not(:checked)~svg .k0,.t1:not(:checked)~svg .k1,.t2:not(:checked)~svg .k2,.t3:not(:checked)~svg .k3,.t4:not(:checked)~svg .k4,.t5:not(:checked)~svg .k5,.t6:not(:checked)~svg .k6,.t7:not(:checked)~svg .k7{display:none}.t0:not(:checked)~.legend .l0,.t1:not(:checked)~.legend .l1,.t2:not(:checked)~.legend .l2,.t3:not(:checked)~.legend .l3,.t4:not(:checked)~.legend .l4,.t5:not(:checked)~.legend .l5,.t6:not(:checked)~.legend .l6,.t7:not(:checked)~.legend .l7{opacity:.4;text-decoration:line-through}.toggle:focus-visible~.legend label{outline:1px dotted #5d6673}.legend label.off{border-style:dashed}.marks p{margin:6px 0 2px}.marks ul{margin:0 0 8px;padding-left:22px;font-size:13px}.module-table{display:inline-block;vertical-align:top;margin:0 18px 10px 0}.module-table.none h3{font-size:12px;font-weight:normal;margin:4px 0}table{border-collapse:collapse;font-size:12px}th,td{border:1px solid #d5d9df;padding:2px 6px;text-align:right}tbody th{text-align:left;font-weight:normal;background:#f6f7f9}thead th{background:#eceef2}td i{font-style:normal;font-weight:normal;font-size:10px;color:#7a838e;margin-left:5px}.active{font-weight:bold;background:#fff6d6}.module-table:target h3{background:#fff6d6}nav.slots a{margin-left:6px}.user{color:#2f62c9;font-style:italic;margin-left:4px}.mk{display:inline-block;font-size:9px;font-weight:bold;line-height:12px;padding:0 3px;margin-left:4px;border-radius:3px;color:#fff}.mk.k{background:)css" + HexColour(kKnobRingRgb) + R"css(}.mk.m{background:)css" + HexColour(kMorphRingRgb) + R"css(}.mk.c{background:#2f7d6d}span.ring{display:inline-block;width:9px;height:9px;border:2px solid )css" + HexColour(kKnobRingRgb) + R"css(;border-radius:2px;vertical-align:-1px}span.ring.m{border:2px dashed )css" + HexColour(kMorphRingRgb) + R"css(}.controls td,.performance td{text-align:left;vertical-align:top}.knobs td{font-size:11px;min-width:8em}.knobs tr.page>*{border-top:2px solid #8a929c}.morphs td:last-child,.settings td{max-width:70em}@page{size:A4 landscape;margin:10mm}@media print{body{max-width:none;padding:0;font-size:11px}h1,h2,h3{break-after:avoid}.drawing{break-inside:avoid}.area+.area,.slot{break-before:page}.drawing{max-width:none!important;max-height:165mm;border:none}.tables{break-before:page}.module-table{break-inside:avoid}.legend label{border:none}a{color:inherit;text-decoration:none}})css";
  return style;
}

}  // namespace ps
