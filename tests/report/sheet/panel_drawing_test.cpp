// Modules drawn as their panels: a small panel table built here, the shipped module knowledge and
// display rules. Where the geometry puts modules, connectors, cables and controls, and what the
// drawing's SVG says of them.
#include <gtest/gtest.h>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/Patch.h"
#include "knowledge/PanelTable.h"
#include "report/sheet/PatchSheet.h"
#include "support/PatchRecords.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using namespace fixtures;

// Three OscBs whose knobs stand at 0, 64 and 127, a Name module, a type the knowledge lacks.
constexpr uint8_t kLow = 1;      // column 0, row 0
constexpr uint8_t kMiddle = 2;   // column 1, row 2
constexpr uint8_t kHigh = 3;     // column 2, row 0
constexpr uint8_t kNamed = 4;    // Name (126) at column 0, row 6
constexpr uint8_t kUnknown = 5;  // type 77 at column 1, row 6

// OscB's parameters: Fine (p1) is bipolar by its display rule (-50 .. +0 .. +49), Pitch M (p3) is
// not (0 .. 100), Fm M (p5) stands on a reset knob; Wave (p8) is the radio group's.
TPanelTable SmallPanels() {
  TPanelTable table;
  TPanel osc;
  osc.ModuleType = 7;
  osc.ShortName = "OscB";
  osc.Rows = 5;
  osc.Connectors = {{true, 4, 43, 0, TPanelColour::BlueRed}, {false, 240, 60, 0, TPanelColour::Red}};
  auto knob = [](int32_t x, int32_t y, TPanelKnobSize size, int32_t param) {
    TPanelControl control;
    control.X = x;
    control.Y = y;
    control.KnobSize = size;
    control.Ref = {TPanelRefKind::Param, param};
    return control;
  };
  osc.Controls = {knob(18, 52, TPanelKnobSize::Small, 1), knob(129, 52, TPanelKnobSize::Small, 3),
                  knob(78, 44, TPanelKnobSize::Reset, 5)};
  TPanelControl wave;
  wave.Kind = TPanelControlKind::Button;
  wave.X = 165;
  wave.Y = 4;
  wave.Ref = {TPanelRefKind::Param, 8};
  wave.Count = 5;
  wave.Columns = 5;
  wave.Width = 18;
  wave.Texts = {"Sine", "Tri", "Saw", "Sqr", "DSaw"};
  osc.Controls.push_back(wave);
  osc.Labels = {{17, 43, "Pitch"}};
  table.AddPanel(osc);
  // The Name module's panel holds nothing; a panel of a type the knowledge lacks is not used.
  TPanel name;
  name.ModuleType = 126;
  name.Rows = 1;
  table.AddPanel(name);
  TPanel unknown = osc;
  unknown.ModuleType = 77;
  table.AddPanel(unknown);
  return table;
}

Bytes PanelPatchFile() {
  std::vector<TModuleRecord> modules = {
      {7, kLow, 0, 0, 3, 0, 0, {}},    {7, kMiddle, 1, 2, 0, 0, 0, {}}, {7, kHigh, 2, 0, 0, 0, 0, {}},
      {126, kNamed, 0, 6, 0, 0, 0, {}}, {77, kUnknown, 1, 6, 0, 0, 0, {}},
  };
  std::vector<TCableRecord> cables = {{0, kLow, 0, 1, kMiddle, 0}};  // red: OscB Out -> the next one's Pitch
  auto values = [](uint8_t knobs) {
    std::vector<uint8_t> one = {64, knobs, 0, knobs, 0, knobs, 0, 0, 2, 1, 0};
    std::vector<std::vector<uint8_t>> all(9, one);
    all[4][8] = 4;  // a variation that is not the active one
    return all;
  };
  return PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0,
                   {PatchDescriptionChunk(4, 0, 0, 0, 0), ModuleListChunk(1, modules), ModuleListChunk(0, {}),
                    CableListChunk(1, 0, cables), CableListChunk(0, 0, {}),
                    ModuleParametersChunk(1, 9, {{kLow, values(0)}, {kMiddle, values(64)}, {kHigh, values(127)}}),
                    ModuleParametersChunk(0, 9, {})});
}

class Panels : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadDisplayRules(sink);
    Patch.ModuleKnowledgeTable = Knowledge.ModuleTable();
    ASSERT_TRUE(Patch.LoadFromBytes(PanelPatchFile()));
    Area = MakeAreaGeometry(Patch, 1, {&Table, Knowledge.Snapshot()->DisplayRules()});
  }
  const TModuleBox& Box(int index) {
    const TModuleBox* box = Area.FindBox(index);
    if (box == nullptr) throw std::runtime_error("no box");
    return *box;
  }
  std::string Svg() {
    std::string svg;
    TPatchSheet(Knowledge.Snapshot()->DisplayRules(), &Table).WriteSvg(Area, svg);
    return svg;
  }

  TKnowledgeFiles Knowledge{"info"};
  TPanelTable Table = SmallPanels();
  TPatch Patch;
  TAreaGeometry Area;
};

void ExpectAt(TPoint point, double x, double y, const char* what) {
  EXPECT_DOUBLE_EQ(point.X, x) << what;
  EXPECT_DOUBLE_EQ(point.Y, y) << what;
}

TEST_F(Panels, ModulesStandAtTheirGridPlacesInPixelsAndCablesRunBetweenConnectorCentres) {
  const TModuleBox& low = Box(kLow);
  const TModuleBox& middle = Box(kMiddle);
  ASSERT_NE(low.Panel, nullptr);
  EXPECT_EQ(low.Height, 5);
  ExpectAt(low.At, 0, 0, "low");
  ExpectAt(middle.At, kColumnPitch, 2 * kRowHeight, "middle");
  ExpectAt(Box(kHigh).At, 2 * kColumnPitch, 0, "high");
  // At the panel's places plus half a connector; the input the panel does not place on the edge.
  ExpectAt(low.Outputs[0].At, 240 + 6.5, 60 + 6.5, "output");
  ExpectAt(middle.Inputs[0].At, kColumnPitch + 4 + 6.5, 30 + 43 + 6.5, "input");
  EXPECT_DOUBLE_EQ(middle.Inputs[1].At.X, kColumnPitch);
  EXPECT_EQ(low.Inputs[0].Type, "blue_red");
  ASSERT_EQ(Area.Cables.size(), 1u);
  const TCablePath& cable = Area.Cables[0];
  ExpectAt(cable.From, 246.5, 66.5, "from");
  ExpectAt(cable.To, kColumnPitch + 10.5, 79.5, "to");
  // It sags below its lower end.
  EXPECT_GT(cable.Control.Y, 79.5);
  // The Name module and the unknown type are boxes one row high.
  for (int index : {kNamed, kUnknown}) {
    EXPECT_EQ(Box(index).Panel, nullptr) << index;
    EXPECT_TRUE(Box(index).Controls.empty()) << index;
  }
  EXPECT_EQ(Box(kNamed).Height, 1);
  EXPECT_EQ(Area.Rows, 7);
  EXPECT_DOUBLE_EQ(Area.Right, 2 * kColumnPitch + kPanelWidth);
}

TEST_F(Panels, KnobsPointAtTheirValueTheBipolarOnesWithTheMiddleAtTheTop) {
  const double unipolarMiddle = -135 + 270.0 * 64 / 127;
  struct TCase {
    int Module;
    double Fine, PitchMod, FmMod;  // the pointers of p1 (bipolar by rule), p3 (not), p5 (reset knob)
  };
  for (TCase c : {TCase{kLow, -135, -135, -135}, TCase{kMiddle, 0, unipolarMiddle, 0}, TCase{kHigh, 135, 135, 135}}) {
    const std::vector<TControlPlace>& controls = Box(c.Module).Controls;
    ASSERT_EQ(controls.size(), 4u);
    EXPECT_TRUE(controls[0].Bipolar);
    EXPECT_FALSE(controls[1].Bipolar);
    EXPECT_TRUE(controls[2].Bipolar);
    EXPECT_DOUBLE_EQ(controls[0].Angle, c.Fine) << c.Module;
    EXPECT_DOUBLE_EQ(controls[1].Angle, c.PitchMod) << c.Module;
    EXPECT_DOUBLE_EQ(controls[2].Angle, c.FmMod) << c.Module;
    ExpectAt(controls[0].At, Box(c.Module).At.X + 18, Box(c.Module).At.Y + 52, "knob");
  }
  // A range of its own: 0 .. 4 over the whole turn.
  EXPECT_DOUBLE_EQ(KnobAngle(2, 0, 4, false), 0);
  EXPECT_DOUBLE_EQ(KnobAngle(9, 0, 4, false), 135);
}

TEST_F(Panels, TheSvgCarriesModulesConnectorsCablesAndControlsWithTheirValues) {
  std::string svg = Svg();
  EXPECT_NE(svg.find("<g class=\"module panel\" data-area=\"VA\" data-index=\"2\" data-type=\"7\" data-x=\"275\" "
                     "data-y=\"30\" transform=\"translate(275 30)\">"),
            std::string::npos);
  EXPECT_NE(svg.find("data-connector=\"in:0\" data-cx=\"285.5\" data-cy=\"79.5\"><title>Pitch, input (blue_red)</title>"),
            std::string::npos);
  EXPECT_NE(svg.find("<g class=\"cable k0\" data-from=\"VA:1:out:0\" data-to=\"VA:2:in:0\" data-x1=\"246.5\" "
                     "data-y1=\"66.5\" data-x2=\"285.5\" data-y2=\"79.5\">"),
            std::string::npos);
  EXPECT_EQ(Occurrences(svg, "<g class=\"module\" data-area=\"VA\" data-index=\"4\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<g class=\"module unknown\" data-area=\"VA\" data-index=\"5\""), 1u);
  EXPECT_EQ(Occurrences(svg, "<g class=\"module panel\""), 3u);
  // The knob at 127 points down to the right; 0 .. 127 of a small knob's radius less one pixel.
  EXPECT_NE(svg.find("<g class=\"knob\" data-param=\"p:1\" data-value=\"127\"><circle cx=\"24.5\" cy=\"58.5\" "
                     "r=\"6.5\"/><path class=\"pointer\" d=\"M24.5 58.5L28.4 62.4\"/>"),
            std::string::npos);
  // The radio group lights its third button, Saw, only; its title gives every variation's text.
  size_t group = svg.find("<g class=\"buttons\" data-param=\"p:8\" data-value=\"2\">");
  ASSERT_NE(group, std::string::npos);
  std::string buttons = svg.substr(group, svg.find("</g>", group) - group);
  EXPECT_EQ(Occurrences(buttons, "<rect class=\"button on\""), 1u);
  EXPECT_NE(buttons.find("<rect class=\"button on\" x=\"199\" y=\"4\" width=\"18\" height=\"13\"/><text x=\"208\" "
                         "y=\"13.5\">Saw</text>"),
            std::string::npos)
      << buttons;
  EXPECT_NE(buttons.find("<title>Wave\n1: Saw (2), active\n2: Saw (2)\n3: Saw (2)\n4: Saw (2)\n5: DualSaw (4)\n"),
            std::string::npos)
      << buttons;
  EXPECT_NE(svg.find("<title>Pitch M: 50 (64) in every variation</title>"), std::string::npos);
  EXPECT_NE(svg.find("<text class=\"label\" x=\"17\" y=\"51\">Pitch</text>"), std::string::npos);
}

}  // namespace
}  // namespace ps
