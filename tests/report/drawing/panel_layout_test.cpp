// The drawing facts both drawings of a patch share, against the shipped panels and module
// knowledge: every button group's buttons fill the place its rings and hit area take, and every
// connector type the knowledge names has a colour of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "knowledge/KnowledgeFixtures.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/PanelTable.h"
#include "report/drawing/DrawingPalette.h"
#include "report/drawing/PanelLayout.h"

namespace ps {
namespace {

bool operator==(TRgb a, TRgb b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

TEST(PanelLayout, EveryButtonGroupFillsItsBoundsAndLightsOneOfItsButtons) {
  TPanelTable panels{fixtures::ShippedInfoFile("panel_table.txt")};
  int groups = 0;
  for (const TPanel& panel : panels.GetPanels())
    for (const TPanelControl& control : panel.Controls) {
      if (control.Kind != TPanelControlKind::Button) continue;
      ++groups;
      TRect bounds = ControlBounds(control, 10, 20);
      double right = 10, bottom = 20;
      for (int i = 0; i < ButtonCount(control); ++i) {
        TRect button = ButtonRect(control, 10, 20, i);
        EXPECT_GE(button.X, bounds.X) << panel.ShortName << " button " << i;
        EXPECT_GE(button.Y, bounds.Y) << panel.ShortName << " button " << i;
        right = std::max(right, button.X + button.Width);
        bottom = std::max(bottom, button.Y + button.Height);
      }
      EXPECT_DOUBLE_EQ(right, bounds.X + bounds.Width) << panel.ShortName;
      EXPECT_DOUBLE_EQ(bottom, bounds.Y + bounds.Height) << panel.ShortName;
      for (int value = 0; value < std::max(control.Count, 2); ++value) {
        int lit = LitButton(control, value);
        EXPECT_TRUE(lit == -1 || (lit >= 0 && lit < ButtonCount(control))) << panel.ShortName << " value " << value;
      }
    }
  EXPECT_GT(groups, 100);
}

TEST(DrawingPalette, EveryConnectorTypeOfTheKnowledgeHasItsColour) {
  TModuleKnowledgeTable modules{fixtures::ShippedInfoFile("module_table.txt")};
  int types = 0;
  for (int m = 0; m < modules.GetCount(); ++m) {
    const TModuleKnowledge& module = *modules.GetKnowledge(m);
    for (const TStringArray* list : {&module.InputTypes, &module.OutputTypes})
      for (const std::string& type : *list) {
        ++types;
        EXPECT_FALSE(ConnectorRgb(type) == kOtherConnectorRgb) << module.ShortName << " " << type;
      }
  }
  EXPECT_GT(types, 500);
  // A type of two colours: the first's colour, tinted inside a panel's ring; a plain one white inside.
  EXPECT_TRUE(ConnectorRgb("blue_red") == ConnectorRgb("blue"));
  EXPECT_FALSE(ConnectorFillRgb("blue_red") == ConnectorFillRgb("red"));
  EXPECT_TRUE(ConnectorFillRgb("red") == (TRgb{0xff, 0xff, 0xff}));
  EXPECT_TRUE(ModuleRgb(25) == ModuleRgb(0));
  EXPECT_TRUE(ModuleRgb(-1) == ModuleRgb(24));
}

}  // namespace
}  // namespace ps
