/*
 * Checks how a module list chunk is decoded and how its modules are printed. Records become chunk
 * bytes through the fixture builders. These go either straight into a TModuleList through a bit
 * hose, where the consumed bits can be counted, or through LoadPatch, where names, cables and
 * parameter sets can refer to the modules. Results are compared field by field and as lines of the
 * text dump. Titles come from the class table, while parameter and mode names come from a
 * knowledge table that is handed over as a plain pointer, so that table has to stay alive while
 * the list or patch is used.
 */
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

// Pins the table's size, its two ends and its order, then the lookup. An id without a row gives
// the plain title "TModule" instead of an error, which is what lets modules of unlisted types
// still be dumped.
TEST(ModuleClassTable, HoldsTheTitlesOfEveryModuleType) {
  std::span<const TModuleClassRow> rows = ModuleClassTable();
  ASSERT_EQ(rows.size(), 166u);
  EXPECT_EQ(rows.front().TypeId, 1);
  EXPECT_EQ(rows.back().TypeId, 208);
  // The strict comparison rules out duplicate ids as well as disorder, so an id has at most one
  // title.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].TypeId, rows[i].TypeId);
  struct Row {
    uint8_t TypeId;
    std::string_view ClassName;
  };
  // The first four ids have rows. The others probe below the first row (0), gaps between rows (2,
  // 77, 207), the id just past the last row (209) and the largest value of the byte (255).
  for (const Row& row :
       {Row{1, "TMkeyboard"}, Row{86, "TM8Counter"}, Row{127, "TMFx_In"}, Row{208, "TMRndPattern"}, Row{0, "TModule"},
        Row{2, "TModule"}, Row{77, "TModule"}, Row{207, "TModule"}, Row{209, "TModule"}, Row{255, "TModule"}})
    EXPECT_EQ(ModuleClassName(row.TypeId), row.ClassName) << int(row.TypeId);
}

// GoogleTest builds a new fixture object for every TEST_F, so a test can't see changes another one
// made to the table.
class ModuleListTest : public testing::Test {
protected:
  // Owned here and passed on with get(). Lists and patches are locals of the test bodies, so they
  // are destroyed before this table is.
  std::unique_ptr<TModuleKnowledgeTable> Knowledge = fixtures::SmallKnowledgeTable();
};

// Counts the bits taken by records with three, no and one mode value. The record without values
// sits in the middle, so a reader that took a value for it would misplace the third one.
TEST_F(ModuleListTest, RecordsTakeFiftyBitsAndSixPerMode) {
  std::vector<TModuleRecord> modules = {
      {30, 1, 0, 0, 0, 0, 3, {5, 63, 2}},  // three modes
      {7, 2, 0, 0, 0, 0, 0, {}},           // none
      {69, 3, 0, 0, 0, 0, 1, {1}},         // one
  };
  // The leading 1 is the location and stands for VA in the dumps; 0 stands for FX.
  Bytes chunk = fixtures::ModuleListChunk(1, modules);
  TBitHose hose = fixtures::HoseOf(chunk);
  TModuleList list(nullptr);
  // Set by hand because there is no patch behind this list (nullptr above) to supply the table.
  list.ModuleKnowledgeTable = Knowledge.get();
  // The type has to be preset before ReadFromHose, because the chunk checks it against the header
  // it reads.
  list.TypeId = 0x4A;
  // The three header bytes, one of type and two of length, are not part of the data length.
  list.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  ASSERT_TRUE(list.ReadFromHose(hose));
  // 24 header bits, 10 list bits, then 68, 50 and 56 bits of records: 208 in all, exactly 26
  // bytes, so this chunk has no padding at its end.
  EXPECT_EQ(hose.ReadPosition, 24 + 10 + (50 + 18) + 50 + (50 + 6));
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(0)->ModeValues()), (std::vector<TBits6>{5, 63, 2}));
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(2)->ModeValues()), std::vector<TBits6>{1});
  // The last record's index comes out right only if the two records before it were consumed to the
  // exact bit.
  EXPECT_EQ(list.GetModuleAt(2)->ModuleIndex, 3);
}

// Version 19 stores no mode value for the clock divider, whose knowledge names one: its count field
// is 0, and the modules after it are read where they are.
TEST_F(ModuleListTest, ClockDividerOfVersion19StoresNoModeValue) {
  // Two modules of type 69 differ in their count field, 0 and 1, with another module between them.
  // If the reader took the number of modes from the knowledge, it would eat six bits of the second
  // record.
  auto patch = fixtures::LoadPatch({fixtures::ModuleListChunk(1, {{69, 1, 0, 0, 0, 0, 0, {}},
                                                                  {7, 2, 1, 0, 3, 0, 0, {}},
                                                                  {69, 3, 1, 4, 0, 0, 1, {1}}})},
                                   Knowledge.get());
  // Complete() tells that decoding reached the end of the patch data, not merely that this list
  // was read.
  EXPECT_TRUE(patch->DecodeEnd().Complete());
  const TModuleList& list = *patch->ModuleListVA();
  EXPECT_EQ(list.GetModuleAt(0)->GetModeValueCount(), 0);
  EXPECT_EQ(list.GetModuleAt(1)->ModuleIndex, 2);
  EXPECT_EQ(list.GetModuleAt(1)->Color, 3);
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(2)->ModeValues()), std::vector<TBits6>{1});
  // With a count of 0 the Modes block is still printed, with nothing between its opening and
  // closing lines.
  TStrings lines = fixtures::DumpOf(*list.GetModuleAt(0));
  EXPECT_EQ(fixtures::Slice(lines, "  Unknown2    = $0", 3), (TStrings{"  Unknown2    = $0", "  Modes[", "  ] // Modes"}));
}

// The record's own count says how many mode values follow, here more than the knowledge names.
TEST_F(ModuleListTest, ReportsAModuleWithItsKnowledge) {
  // The record's values reappear in the dump in this order: type 7, index 1, column 5, row 3,
  // color 2, then 255 as Unknown1 = $FF and the count 10 as Unknown2 = $A.
  auto patch = fixtures::LoadPatch({fixtures::ModuleListChunk(1, {{7, 1, 5, 3, 2, 255, 10, {63, 1, 2, 3, 4, 5, 6, 7, 8, 9}}}),
                                    fixtures::ModuleNamesChunk(1, 0, {{1, "Osc"}})},
                                   Knowledge.get());
  // The second argument of DumpOf asks for the binary rows and the third for the Knowledge block.
  // Type 7 has no modes in the knowledge, so the ten values fall back to a numbered placeholder
  // name and the range <tbd>.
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
                "    ModeVal 0 = 63 // <Undefined Mode: 0> :: <tbd>",
                "    ModeVal 1 = 1 // <Undefined Mode: 1> :: <tbd>",
                "    ModeVal 2 = 2 // <Undefined Mode: 2> :: <tbd>",
                "    ModeVal 3 = 3 // <Undefined Mode: 3> :: <tbd>",
                "    ModeVal 4 = 4 // <Undefined Mode: 4> :: <tbd>",
                "    ModeVal 5 = 5 // <Undefined Mode: 5> :: <tbd>",
                "    ModeVal 6 = 6 // <Undefined Mode: 6> :: <tbd>",
                "    ModeVal 7 = 7 // <Undefined Mode: 7> :: <tbd>",
                "    ModeVal 8 = 8 // <Undefined Mode: 8> :: <tbd>",
                "    ModeVal 9 = 9 // <Undefined Mode: 9> :: <tbd>",
                "  ] // Modes",
                "] // MOscB",
            }));
}

// Covers the three outcomes of a name lookup: the stored name, 'invalid_name' when the location
// has a names chunk without this index, and 'module_name_not_found' when the location has no names
// chunk. The FX list gets none here, so its module shows the last form.
TEST_F(ModuleListTest, ReportsTitlesModesAndNamesPerModule) {
  auto patch = fixtures::LoadPatch(
      {fixtures::ModuleListChunk(1, {{1, 1, 0, 0, 0, 0, 0, {}},
                                     {86, 2, 0, 0, 0, 0, 0, {}},
                                     {2, 3, 0, 0, 0, 0, 0, {}},
                                     {30, 4, 0, 0, 0, 0, 3, {5, 63, 0}}}),
       fixtures::ModuleListChunk(0, {{69, 1, 0, 0, 0, 0, 1, {1}}}), fixtures::ModuleNamesChunk(1, 0, {{2, "Count"}})},
      Knowledge.get());
  // Expected start of one module's dump, addressed by location (1 is VA, 0 is FX) and by its
  // position in the list, which is not its module index.
  struct Row {
    int location, slot;
    TStrings lines;  // from the title on
  };
  // A title is the class name without its leading T: TMkeyboard prints as Mkeyboard. Type 2 has no
  // row in the class table, so TModule becomes Module.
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
    // Only as many lines as the row lists are compared. The dump must be at least that long, or
    // the end iterator would run past it.
    EXPECT_EQ(TStrings(lines.begin(), lines.begin() + row.lines.size()), row.lines) << row.location << "/" << row.slot;
  }
  // The module of type 30 has mode names in the knowledge. They are padded to twelve characters,
  // and a longer one is printed whole and pushes the range to the right. The value 63 is printed
  // as read although the range shown beside it is 0 .. 3.
  TStrings device = fixtures::DumpOf(*patch->ModuleListVA()->GetModuleAt(3));
  EXPECT_EQ(fixtures::Slice(device, "  Modes[", 5), (TStrings{
                                                        "  Modes[",
                                                        "    ModeVal 0 = 5 // Short        :: 0 .. 3",
                                                        "    ModeVal 1 = 63 // AVeryLongModeName :: 0 .. 3",
                                                        "    ModeVal 2 = 0 // Third        :: 0 .. 3",
                                                        "  ] // Modes",
                                                    }));
}

// Lists that describe the same connectors or modes should be equally long. When they aren't, every
// line of the group is marked, and the dump still prints what there is.
TEST_F(ModuleListTest, CountErrorPrefixFlagsListsOfDifferentLength) {
  // Uses a table of its own, since the entry is damaged on purpose and the shared one has to stay
  // consistent for its lookups.
  auto knowledge = fixtures::MakeKnowledge({7, "OscB", {"A", "B", "C"}, {"Out"}, {"P"}, {"M"}});
  knowledge->InputTypes.pop_back();  // three inputs, two input types
  knowledge->ModeRanges.clear();     // one mode, no range
  TModuleKnowledgeTable table;
  // The entry moves into the table, so the two lists had to be shortened before this line; the
  // local pointer is null after it.
  table.AddKnowledge(std::move(knowledge));
  auto patch = fixtures::LoadPatch({fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 1, {0}}})}, &table);
  TStrings lines = fixtures::DumpOf(*patch->ModuleListVA()->GetModuleAt(0), false, true);
  // Both lines show 3, so the number is not the length of the list on that line: InputTypes has
  // two items. The prefix goes in after the outer indentation, and the Outputs lines, whose lists
  // agree at one item, stay unmarked.
  EXPECT_EQ(fixtures::Slice(lines, "  *** COUNT ERROR (3) *   Inputs      = [ 'A', 'B', 'C']", 4),
            (TStrings{
                "  *** COUNT ERROR (3) *   Inputs      = [ 'A', 'B', 'C']",
                "  *** COUNT ERROR (3) *   InputTypes  = [ 'red', 'red']",
                "    Outputs     = [ 'Out']",
                "    OutputTypes = [ 'red']",
            }));
  // Here one mode name stands against no range, so the marker shows 1. The size check asks that
  // this line is present with two more after it.
  EXPECT_EQ(fixtures::Slice(lines, "  *** COUNT ERROR (1) *   Modes       = [ 'M']", 3).size(), 3u);
  // The name and the range are looked up separately: M is still found, while the missing range
  // turns into <tbd>.
  EXPECT_EQ(fixtures::Slice(lines, "    ModeVal 0 = 0 // M            :: <tbd>", 1).size(), 1u);
  // Equal lengths give an empty prefix, so callers can put it before any line. With 2, 2 and 1 the
  // marker shows 2.
  EXPECT_EQ(CountErrorPrefix(2, 2, 2), "");
  EXPECT_EQ(CountErrorPrefix(2, 2, 1), "*** COUNT ERROR (2) * ");
}

// An empty list still prints its whole frame with a count of 0. Where two modules carry the same
// index, lookups return the one stored first.
TEST_F(ModuleListTest, EmptyListAndFirstOfTwoEqualIndices) {
  auto patch =
      fixtures::LoadPatch({fixtures::ModuleListChunk(0, {}),
                           fixtures::ModuleListChunk(1, {{7, 4, 0, 0, 0, 0, 0, {}}, {2, 4, 0, 0, 0, 0, 0, {}}})},
                          Knowledge.get());
  EXPECT_EQ(fixtures::DumpOf(*patch->ModuleListFX()),
            (TStrings{"ModuleList", "[", "  Location    = FX", "  ModuleCount = 0", "  Modules[", "  ] // Modules",
                      "] // ModuleList"}));
  // Types 7 and 2 both use index 4, and the patch and the list must agree on the first of them.
  EXPECT_EQ(patch->FindModule(1, 4), patch->ModuleListVA()->GetModuleAt(0));
  EXPECT_EQ(patch->ModuleListVA()->FindModule(4), patch->ModuleListVA()->GetModuleAt(0));
  // An index that no module has and a location without a list both give a null pointer, so callers
  // must test the result.
  EXPECT_EQ(patch->FindModule(1, 5), nullptr);
  EXPECT_EQ(patch->FindModule(2, 4), nullptr);
}

// A type the knowledge does not describe (99, here between two it does) gets an empty entry of its
// own: the module is read by its own count, titled plainly, found by its index, and decoding goes
// on; a cable and a parameter set name it by that entry.
TEST_F(ModuleListTest, UndescribedTypeIsReadByItsOwnCountAndDecodingGoesOn) {
  // The undescribed module has two mode values of its own, followed by a described one. The
  // cable's far end and the parameter set both name index 5, so each has to resolve to the
  // undescribed module.
  auto patch = fixtures::LoadPatch(
      {fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}, {99, 5, 2, 3, 0, 0, 2, {17, 18}}, {69, 3, 0, 0, 0, 0, 1, {1}}}),
       fixtures::CableListChunk(1, 0, {{0, 1, 0, 1, 5, 1}}),
       fixtures::ModuleParametersChunk(1, 9, {{5, std::vector<std::vector<uint8_t>>(9, {44})}})},
      Knowledge.get());
  EXPECT_TRUE(patch->DecodeEnd().Complete());
  const TModuleList& list = *patch->ModuleListVA();
  const TModule& undescribed = *list.GetModuleAt(1);
  EXPECT_FALSE(undescribed.TypeDescribed);
  EXPECT_TRUE(list.GetModuleAt(0)->TypeDescribed);
  EXPECT_EQ(undescribed.GetTypeId(), 99);
  EXPECT_EQ(fixtures::Values(undescribed.ModeValues()), (std::vector<TBits6>{17, 18}));
  EXPECT_EQ(patch->FindModule(1, 5), &undescribed);
  // Reading 1 here shows that exactly two mode values were taken for type 99.
  EXPECT_EQ(fixtures::Values(list.GetModuleAt(2)->ModeValues()), std::vector<TBits6>{1});

  TStrings lines = fixtures::DumpOf(undescribed, false, true);
  // The entry exists but has no texts, so each name prints its own placeholder, and a null entry
  // never has to be handled in the dump.
  EXPECT_EQ(TStrings(lines.begin(), lines.begin() + 7),
            (TStrings{"Module", "[", "  Knowledge[", "    Page        = '<invalid_page_name>'", "    PageIndex   = 0",
                      "    ShortName   = '<invalid_short_name>'", "    LongName    = '<invalid_long_name>'"}));
  EXPECT_EQ(fixtures::Slice(lines, "  Modes[", 4),
            (TStrings{"  Modes[", "    ModeVal 0 = 17 // <Undefined Mode: 0> :: <tbd>",
                      "    ModeVal 1 = 18 // <Undefined Mode: 1> :: <tbd>", "  ] // Modes"}));
  // Cables and parameter sets are dumped by the patch as a whole, so their lines are indented
  // deeper than in the dump of a single module.
  TStrings report;
  patch->Dump(report, 0, false, false);
  // The module is found, so its short name is the placeholder of the empty entry. The name in
  // parentheses is missing because this patch has no names chunk, and connector 1 has no input to
  // name.
  EXPECT_EQ(fixtures::Slice(report, "        ModuleTo      =   5    // <invalid_short_name> (module_name_not_found)", 2),
            (TStrings{"        ModuleTo      =   5    // <invalid_short_name> (module_name_not_found)",
                      "        ConnectorTo   =   1    // <input_no_info>"}));
  EXPECT_EQ(fixtures::Slice(report, "        ModuleIndex    = 5 // <invalid_short_name> (module_name_not_found)", 1).size(),
            1u);
  EXPECT_EQ(fixtures::Slice(report, "              ParmVal  0 =  44 // <Undefined Param: 0> :: <tbd>", 1).size(), 1u);
}

// A module cut by the end of the stored bits keeps what it read and is reported with it.
TEST_F(ModuleListTest, CutModuleIsReportedWithTheValuesItRead) {
  // The header in these bytes was written for the full record; shortening the vector afterwards
  // takes away only stored bits.
  Bytes chunk = fixtures::ModuleListChunk(1, {{30, 6, 1, 2, 0, 0, 3, {5, 7, 9}}});
  chunk.resize(12);  // 96 bits: the header, 10 list bits, 50 record bits and two of three mode values
  // The hose stores cells of 32 bits. Twelve bytes fill three of them exactly, so no padding bits
  // can pass for a third mode value.
  TBitHose hose = fixtures::HoseOf(chunk);
  TModuleList list(nullptr);
  list.ModuleKnowledgeTable = Knowledge.get();
  list.TypeId = 0x4A;
  list.DataLength = 20;
  EXPECT_FALSE(list.ReadFromHose(hose));
  TStrings lines = fixtures::DumpOf(list);
  EXPECT_EQ(fixtures::Slice(lines, "      ModuleIndex = 6", 1).size(), 1u);
  // The record's count says three, but the dump lists the two values that were read, without
  // making up the third.
  EXPECT_EQ(fixtures::Slice(lines, "      Modes[", 4), (TStrings{
                                                           "      Modes[",
                                                           "        ModeVal 0 = 5 // Short        :: 0 .. 3",
                                                           "        ModeVal 1 = 7 // AVeryLongModeName :: 0 .. 3",
                                                           "      ] // Modes",
                                                       }));
}

}  // namespace
}  // namespace ps
