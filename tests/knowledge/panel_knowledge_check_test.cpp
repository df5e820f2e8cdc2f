// The shipped panel table against the shipped module knowledge: the same module types and short
// names, every connector of the knowledge drawn once, every reference pointing at a parameter or
// mode the module has.
#include <gtest/gtest.h>


#include "common/Format.h"
#include "knowledge/KnowledgeFixtures.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/PanelTable.h"

namespace ps {
namespace {

using namespace fixtures;

// Indexed by the numeric value of a connector's Colour, so the order has to follow the
// TPanelColour enumerators. The strings are the type names that the module knowledge uses, since
// the last test compares the two as text.
constexpr const char* kColourNames[] = {"red", "blue", "yellow", "blue_red", "yellow_orange"};

// Both tables are members, so every test reads the two shipped files again and shares no state
// with the others.
class PanelKnowledgeCheck : public testing::Test {
protected:
  TPanelTable Panels{ShippedInfoFile("panel_table.txt")};
  TModuleKnowledgeTable Modules{ShippedInfoFile("module_table.txt")};
};

TEST_F(PanelKnowledgeCheck, EveryModuleTypeHasOnePanelOfTheSameName) {
  // Equal counts would still hold with one panel missing and another one too many, so the loops
  // below also look each type up in both directions.
  EXPECT_EQ(Panels.GetCount(), Modules.GetCount());
  for (const TPanel& panel : Panels.GetPanels()) {
    const TModuleKnowledge* module = Modules.FindByModuleType(panel.ModuleType);
    ASSERT_NE(module, nullptr) << panel.ModuleType;
    EXPECT_EQ(panel.ShortName, module->ShortName) << panel.ModuleType;
  }
  for (int i = 0; i < Modules.GetCount(); ++i)
    EXPECT_NE(Panels.FindByModuleType(Modules.GetKnowledge(i)->ModuleType), nullptr)
        << Modules.GetKnowledge(i)->ShortName;
}

TEST_F(PanelKnowledgeCheck, EveryConnectorIsDrawnOnce) {
  for (const TPanel& panel : Panels.GetPanels()) {
    const TModuleKnowledge* module = Modules.FindByModuleType(panel.ModuleType);
    ASSERT_NE(module, nullptr);
    for (bool isInput : {true, false}) {
      // A multiset keeps repeats. For a module with two inputs, connectors drawn as 0, 1, 1 differ
      // from the expected {0, 1}, where a plain set would hide the second 1. Inputs and outputs
      // are numbered separately, each from 0, hence one pass for each.
      std::multiset<int32_t> indexes;
      for (const TPanelConnector& connector : panel.Connectors)
        if (connector.IsInput == isInput) indexes.insert(connector.Index);
      std::multiset<int32_t> expected;
      for (int i = 0; i < (isInput ? module->GetInputCount() : module->GetOutputCount()); ++i) expected.insert(i);
      EXPECT_EQ(indexes, expected) << panel.ShortName << (isInput ? " inputs" : " outputs");
    }
  }
}

TEST_F(PanelKnowledgeCheck, EveryReferenceIsAParameterOrModeOfTheModule) {
  for (const TPanel& panel : Panels.GetPanels()) {
    const TModuleKnowledge* module = Modules.FindByModuleType(panel.ModuleType);
    ASSERT_NE(module, nullptr);
    // Indexes count from 0, so with three parameters p2 passes and p3 fails. The kind of the
    // reference picks which count is the limit.
    auto check = [&](const TPanelRef& ref) {
      int count = ref.Kind == TPanelRefKind::Param ? module->GetParamCount() : module->GetModeCount();
      EXPECT_LT(ref.Index, count) << panel.ShortName << (ref.Kind == TPanelRefKind::Param ? " p" : " m") << ref.Index;
    };
    for (const TPanelControl& control : panel.Controls) {
      check(control.Ref);
      // A control may name further references besides its own, and these must exist in the module
      // too.
      for (const TPanelRef& ref : control.Dependencies) check(ref);
    }
  }
}

// The panels and the module knowledge agree on every module's height and every connector's type.
TEST_F(PanelKnowledgeCheck, HeightsAndColoursAgreeWithTheKnowledge) {
  for (const TPanel& panel : Panels.GetPanels()) {
    const TModuleKnowledge* module = Modules.FindByModuleType(panel.ModuleType);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(panel.Rows, module->Height) << panel.ShortName << ": rows on the panel and in the knowledge";
    for (const TPanelConnector& connector : panel.Connectors) {
      std::string type =
          connector.IsInput ? module->GetInputType(connector.Index) : module->GetOutputType(connector.Index);
      EXPECT_EQ(kColourNames[static_cast<int>(connector.Colour)], type)
          << Format("%s %s %d: the panel's colour and the knowledge's type", panel.ShortName,
                    connector.IsInput ? "input" : "output", connector.Index);
    }
  }
}

}  // namespace
}  // namespace ps
