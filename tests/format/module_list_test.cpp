#include "format/ModuleList.h"

#include <gtest/gtest.h>

#include "format/Patch.h"
#include "format/ModuleClassTable.h"
#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::TModuleRecord;

TEST(ModuleClassTable, HoldsTheTitlesOfEveryModuleType) {
  std::span<const TModuleClassRow> rows = ModuleClassTable();
  ASSERT_EQ(rows.size(), 166u);
  EXPECT_EQ(rows.front().TypeId, 1);
  EXPECT_EQ(rows.back().TypeId, 208);
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].TypeId, rows[i].TypeId);
  struct Row {
    uint8_t TypeId;
    std::string_view ClassName;
  };
  for (const Row& row :
       {Row{1, "TMkeyboard"}, Row{86, "TM8Counter"}, Row{127, "TMFx_In"}, Row{208, "TMRndPattern"}, Row{0, "TModule"},
        Row{2, "TModule"}, Row{77, "TModule"}, Row{207, "TModule"}, Row{209, "TModule"}, Row{255, "TModule"}})
    EXPECT_EQ(ModuleClassName(row.TypeId), row.ClassName) << int(row.TypeId);
}

class ModuleListTest : public testing::Test {
protected:
  std::unique_ptr<TModuleKnowledgeTable> Knowledge = fixtures::SmallKnowledgeTable();
};

TEST_F(ModuleListTest, RecordsTakeFiftyBitsAndSixPerMode) {
  std::vector<TModuleRecord> modules = {
      {30, 1, 0, 0, 0, 0, 0, {5, 63, 2}},  // three modes
      {7, 2, 0, 0, 0, 0, 0, {}},           // none
      {69, 3, 0, 0, 0, 0, 0, {1}},         // one
  };
  Bytes chunk = fixtures::ModuleListChunk(1, modules);
  TBitHose hose = fixtures::HoseOf(chunk);
  TModuleList list(nullptr);
  list.ModuleKnowledgeTable = Knowledge.get();
  list.TypeId = 0x4A;
  list.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  ASSERT_TRUE(list.ReadFromHose(hose));
  EXPECT_EQ(hose.ReadPosition, 24 + 10 + (50 + 18) + 50 + (50 + 6));
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(0)->ModeValues()), (std::vector<TBits6>{5, 63, 2}));
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(2)->ModeValues()), std::vector<TBits6>{1});
  EXPECT_EQ(list.GetModuleAt(2)->ModuleIndex, 3);
}

TEST_F(ModuleListTest, ReportsAModuleWithItsKnowledge) {
  auto patch = fixtures::LoadPatch(
      {fixtures::ModuleListChunk(1, {{7, 1, 5, 3, 2, 255, 10, {}}}), fixtures::ModuleNamesChunk(1, 0, {{1, "Osc"}})},
      Knowledge.get());
  EXPECT_EQ(fixtures::DumpOf(*patch->ModuleListVA()->GetModuleAt(0), false, true),
            (TStrings{
                "MOscB",
                "[",
                "  Knowledge[",
                "    Page        = 'Osc'",
                "    PageIndex   = 0",
                "    ShortName   = 'OscB'",
                "    LongName    = 'Long OscB'",
                "    Height      = 2",
                "    Inputs      = [ 'Pitch', 'Sync']",
                "    InputTypes  = [ 'red', 'red']",
                "    Outputs     = [ 'Out']",
                "    OutputTypes = [ 'red']",
                "    Params      = [ 'Freq', 'Fine']",
                "    ParamRanges = [ '0 .. 127', '0 .. 127']",
                "    ParamTypes  = [ 'Type0', 'Type1']",
                "    Modes       = []",
                "    ModeRanges  = []",
                "    ModeTypes   = []",
                "  ] // Knowledge",
                "  TypeId      = 7",
                "  LongName    = 'Long OscB'",
                "  Name        = 'Osc'",
                "  ModuleIndex = 1",
                "  Col         = 5",
                "  Row         = 3",
                "  Color       = 2",
                "  Unknown1    = $FF",
                "  Unknown2    = $A",
                "  Modes[",
                "  ] // Modes",
                "] // MOscB",
            }));
}

TEST_F(ModuleListTest, ReportsTitlesModesAndNamesPerModule) {
  auto patch = fixtures::LoadPatch(
      {fixtures::ModuleListChunk(1, {{1, 1, 0, 0, 0, 0, 0, {}},
                                     {86, 2, 0, 0, 0, 0, 0, {}},
                                     {2, 3, 0, 0, 0, 0, 0, {}},
                                     {30, 4, 0, 0, 0, 0, 0, {5, 63, 0}}}),
       fixtures::ModuleListChunk(0, {{69, 1, 0, 0, 0, 0, 0, {1}}}), fixtures::ModuleNamesChunk(1, 0, {{2, "Count"}})},
      Knowledge.get());
  struct Row {
    int location, slot;
    TStrings lines;  // from the title on
  };
  const Row rows[] = {
      {1,
       0,
       {"Mkeyboard", "[", "  TypeId      = 1", "  LongName    = 'Long Keyboard'", "  Name        = 'invalid_name'"}},
      {1, 1, {"M8Counter", "[", "  TypeId      = 86", "  LongName    = 'Long 8Counter'", "  Name        = 'Count'"}},
      {1, 2, {"Module", "[", "  TypeId      = 2"}},
      {0,
       0,
       {"MClkDiv", "[", "  TypeId      = 69", "  LongName    = 'Long ClkDiv'",
        "  Name        = 'module_name_not_found'"}},
  };
  for (const Row& row : rows) {
    const TModuleList& list = row.location == 1 ? *patch->ModuleListVA() : *patch->ModuleListFX();
    TStrings lines = fixtures::DumpOf(*list.GetModuleAt(row.slot));
    EXPECT_EQ(TStrings(lines.begin(), lines.begin() + row.lines.size()), row.lines) << row.location << "/" << row.slot;
  }
  TStrings device = fixtures::DumpOf(*patch->ModuleListVA()->GetModuleAt(3));
  EXPECT_EQ(fixtures::Slice(device, "  Modes[", 5), (TStrings{
                                                        "  Modes[",
                                                        "    ModeVal 0 = 5 // Short        :: 0 .. 3",
                                                        "    ModeVal 1 = 63 // AVeryLongModeName :: 0 .. 3",
                                                        "    ModeVal 2 = 0 // Third        :: 0 .. 3",
                                                        "  ] // Modes",
                                                    }));
}

TEST_F(ModuleListTest, CountErrorPrefixFlagsListsOfDifferentLength) {
  auto knowledge = fixtures::MakeKnowledge({7, "OscB", {"A", "B", "C"}, {"Out"}, {"P"}, {"M"}});
  knowledge->InputTypes.pop_back();  // three inputs, two input types
  knowledge->ModeRanges.clear();     // one mode, no range
  TModuleKnowledgeTable table;
  table.AddKnowledge(std::move(knowledge));
  auto patch = fixtures::LoadPatch({fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {0}}})}, &table);
  TStrings lines = fixtures::DumpOf(*patch->ModuleListVA()->GetModuleAt(0), false, true);
  EXPECT_EQ(fixtures::Slice(lines, "  *** COUNT ERROR (3) *   Inputs      = [ 'A', 'B', 'C']", 4),
            (TStrings{
                "  *** COUNT ERROR (3) *   Inputs      = [ 'A', 'B', 'C']",
                "  *** COUNT ERROR (3) *   InputTypes  = [ 'red', 'red']",
                "    Outputs     = [ 'Out']",
                "    OutputTypes = [ 'red']",
            }));
  EXPECT_EQ(fixtures::Slice(lines, "  *** COUNT ERROR (1) *   Modes       = [ 'M']", 3).size(), 3u);
  EXPECT_EQ(fixtures::Slice(lines, "    ModeVal 0 = 0 // M            :: <tbd>", 1).size(), 1u);
  EXPECT_EQ(CountErrorPrefix(2, 2, 2), "");
  EXPECT_EQ(CountErrorPrefix(2, 2, 1), "*** COUNT ERROR (2) * ");
}

TEST_F(ModuleListTest, EmptyListAndFirstOfTwoEqualIndices) {
  auto patch =
      fixtures::LoadPatch({fixtures::ModuleListChunk(0, {}),
                           fixtures::ModuleListChunk(1, {{7, 4, 0, 0, 0, 0, 0, {}}, {2, 4, 0, 0, 0, 0, 0, {}}})},
                          Knowledge.get());
  EXPECT_EQ(fixtures::DumpOf(*patch->ModuleListFX()),
            (TStrings{"ModuleList", "[", "  Location    = FX", "  ModuleCount = 0", "  Modules[", "  ] // Modules",
                      "] // ModuleList"}));
  EXPECT_EQ(patch->FindModule(1, 4), patch->ModuleListVA()->GetModuleAt(0));
  EXPECT_EQ(patch->ModuleListVA()->FindModule(4), patch->ModuleListVA()->GetModuleAt(0));
  EXPECT_EQ(patch->FindModule(1, 5), nullptr);
  EXPECT_EQ(patch->FindModule(2, 4), nullptr);
}

// A type the knowledge does not hold stops the list; the module read nothing, so the report skips
// it and the slots after it, and no look-up finds it.
TEST_F(ModuleListTest, ModuleWithoutKnowledgeStopsTheListAndIsSkipped) {
  auto patch =
      fixtures::LoadPatch({fixtures::ModuleListChunk(
                               1, {{7, 1, 0, 0, 0, 0, 0, {}}, {99, 0, 0, 0, 0, 0, 0, {}}, {69, 3, 0, 0, 0, 0, 0, {1}}}),
                           fixtures::CableListChunk(1, 0, {{0, 0, 0, 1, 1, 0}})},
                          Knowledge.get());
  EXPECT_EQ(patch->DecodeEnd().Stop, TDecodeStop::ChunkFailed);
  EXPECT_FALSE(patch->CableListVA());
  const TModuleList& list = *patch->ModuleListVA();
  ASSERT_NE(list.GetModuleAt(1), nullptr);
  EXPECT_FALSE(list.GetModuleAt(1)->HasKnowledge());
  EXPECT_EQ(list.GetModuleAt(2), nullptr);
  EXPECT_EQ(patch->FindModule(1, 0), nullptr);  // the failed module's index was never read

  TStrings lines = fixtures::DumpOf(list);
  EXPECT_EQ(fixtures::Slice(lines, "  ModuleCount = 3", 3), (TStrings{"  ModuleCount = 3", "  Modules[", "    MOscB"}));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    ["), 1);
  EXPECT_EQ(lines[lines.size() - 2], "  ] // Modules");
}

// A module cut by the end of the stored bits keeps what it read and is reported with it.
TEST_F(ModuleListTest, CutModuleIsReportedWithTheValuesItRead) {
  Bytes chunk = fixtures::ModuleListChunk(1, {{30, 6, 1, 2, 0, 0, 0, {5, 7, 9}}});
  chunk.resize(12);  // 96 bits: the header, 10 list bits, 50 record bits and two of three mode values
  TBitHose hose = fixtures::HoseOf(chunk);
  TModuleList list(nullptr);
  list.ModuleKnowledgeTable = Knowledge.get();
  list.TypeId = 0x4A;
  list.DataLength = 20;
  EXPECT_FALSE(list.ReadFromHose(hose));
  TStrings lines = fixtures::DumpOf(list);
  EXPECT_EQ(fixtures::Slice(lines, "      ModuleIndex = 6", 1).size(), 1u);
  EXPECT_EQ(fixtures::Slice(lines, "      Modes[", 4), (TStrings{
                                                           "      Modes[",
                                                           "        ModeVal 0 = 5 // Short        :: 0 .. 3",
                                                           "        ModeVal 1 = 7 // AVeryLongModeName :: 0 .. 3",
                                                           "      ] // Modes",
                                                       }));
}

}  // namespace
}  // namespace ps
