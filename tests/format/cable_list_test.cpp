/*
 * Builds cable list chunks bit by bit, has them read back and compares the report or the cable's
 * fields with fixed expectations. A cable record carries numbers only, so the names in the report
 * come from looking up its module in the patch's module list and its connector in the knowledge
 * table. The tests vary what that lookup finds: known modules, a connector or module that is
 * absent, and no module list at all. The last test reads a shortened chunk straight into a
 * TCableList, without a patch around it.
 */
#include "format/CableList.h"

#include <gtest/gtest.h>

#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::TBitWriter;

// VA modules: 2 an OscB named "Osc" (inputs Pitch, Sync; output Out), 5 a ClkDiv (input Clk).
std::vector<Bytes> ModulesAnd(const Bytes& cableList) {
  return {fixtures::ModuleListChunk(1, {{7, 2, 0, 0, 0, 0, 0, {}}, {69, 5, 0, 0, 0, 0, 1, {0}}}),
          fixtures::ModuleNamesChunk(1, 0, {{2, "Osc"}, {5, "Div"}}), cableList};
}

// The header bits are the location (2), the unknown field (12) and the cable count (10). The count
// is not derived from the records, so a caller has to keep the two in step.
Bytes CableListOf(const std::string& headerBits, const std::vector<std::string>& records) {
  TBitWriter data;
  data.PutBits(headerBits);
  for (const std::string& record : records) data.PutBits(record);
  return fixtures::Chunk(0x52, data);
}

// The fields are color (3 bits), source module (8), source connector (6), cable type (1), target
// module (8) and target connector (6), 32 bits in all. This one is color 3 (Orange), module 2,
// connector 3, type 1 (out-in), module 5, connector 0.
const std::string kOutIn = "011 00000010 000011 1 00000101 000000";
const std::string kInIn = "011 00000010 000011 0 00000101 000000";

TEST(CableList, ReadsTheListHeader) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  struct Row {
    std::string headerBits;
    std::vector<std::string> records;
    TStrings lines;
  };
  const Row rows[] = {
      {"01 000000000000 0000000011",
       {kOutIn, kOutIn, kOutIn},
       {"  Location   = VA", "  Unknown    = #000000000000", "  CableCount = 3", "  Cables["}},
      {"00 000000000101 0000000001",
       {kOutIn},
       {"  Location   = FX", "  Unknown    = #000000000101", "  CableCount = 1", "  Cables["}},
      {"01 000000000000 0000000000",
       {},
       {"  Location   = VA", "  Unknown    = #000000000000", "  CableCount = 0", "  Cables[", "  ] // Cables",
        "] // CableList"}},
  };
  for (const Row& row : rows) {
    auto patch = fixtures::LoadPatch(ModulesAnd(CableListOf(row.headerBits, row.records)), knowledge.get());
    // The second character is the low bit of the location: 01 fills the VA list and 00 the FX
    // list.
    const TCableList& list = row.headerBits[1] == '1' ? *patch->CableListVA() : *patch->CableListFX();
    TStrings lines = fixtures::DumpOf(list);
    EXPECT_EQ(TStrings(lines.begin() + 2, lines.begin() + 2 + row.lines.size()), row.lines) << row.headerBits;
    EXPECT_EQ(lines.size(), 8 + 9 * row.records.size()) << row.headerBits;  // a cable reports in 9 lines
  }
}

TEST(CableList, NamesBothEndsByCableType) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  struct Row {
    std::string record;
    TStrings lines;
  };
  // The cable type decides whether the source connector is named as an output or an input: output
  // 0 of OscB is Out. Connector 3 is in neither of its lists, while module 7 is not in the patch,
  // so its connector gets the plain <no_info>.
  const Row rows[] = {
      {kOutIn,
       {"      CableType     = 'out-in'", "      Color         = 'Orange'",
        "      ModuleFrom    =   2    // OscB (Osc)", "      ConnectorFrom =   3    // <output_no_info>",
        "      ModuleTo      =   5    // ClkDiv (Div)", "      ConnectorTo   =   0    // Clk"}},
      {"000 00000010 000000 1 00000010 000001",
       {"      CableType     = 'out-in'", "      Color         = 'Red'", "      ModuleFrom    =   2    // OscB (Osc)",
        "      ConnectorFrom =   0    // Out", "      ModuleTo      =   2    // OscB (Osc)",
        "      ConnectorTo   =   1    // Sync"}},
      {kInIn,
       {"      CableType     = 'in-in'", "      Color         = 'Orange'", "      ModuleFrom    =   2    // OscB (Osc)",
        "      ConnectorFrom =   3    // <input_no_info>", "      ModuleTo      =   5    // ClkDiv (Div)",
        "      ConnectorTo   =   0    // Clk"}},
      {"111 00000111 000001 0 00000010 000000",
       {"      CableType     = 'in-in'", "      Color         = '<undefined_cable_color_7>'",
        "      ModuleFrom    =   7    // <no_info>", "      ConnectorFrom =   1    // <no_info>",
        "      ModuleTo      =   2    // OscB (Osc)", "      ConnectorTo   =   0    // Pitch"}},
  };
  for (const Row& row : rows) {
    auto patch =
        fixtures::LoadPatch(ModulesAnd(CableListOf("01 000000000000 0000000001", {row.record})), knowledge.get());
    TStrings lines = fixtures::DumpOf(*patch->CableListVA());
    EXPECT_EQ(fixtures::Slice(lines, row.lines[0], 6), row.lines) << row.record;
  }
}

TEST(CableList, EndsWithoutAModuleListOrPatchHaveNoInfo) {
  // Module 2 cannot be found here, so connector 3 gives <no_info> and not the <output_no_info> it
  // has on a known OscB.
  auto patch = fixtures::LoadPatch({CableListOf("00 000000000000 0000000001", {kOutIn})}, nullptr);
  const TCable& cable = *patch->CableListFX()->GetCable(0);
  EXPECT_EQ(cable.GetEndModuleText(2), "<no_info>");
  EXPECT_EQ(cable.GetEndConnectorText(2, 3, true, 1), "<no_info>");
  TCable alone(nullptr);
  EXPECT_EQ(alone.FindEndModule(2), nullptr);
}

// A list cut inside its second cable keeps the first, reports the cut one with what it read, and
// stops the decoding.
TEST(CableList, CutListKeepsTheCablesRead) {
  Bytes chunk = CableListOf("01 000000000000 0000000011", {kOutIn, kOutIn, kOutIn});
  // The 12 bytes are 3 + 3 + 4 + 2. The last 16 bits hold the color (3), the source module (8) and
  // 5 of the 6 connector bits, so ModuleFrom is the last field read whole.
  TBitHose hose = fixtures::HoseOf(chunk, 12);  // header, list header, one cable and 16 bits of the second
  TCableList list(nullptr);
  // The list is read directly here, so its type and length are set by hand. The length leaves out
  // the 3-byte chunk header: 18 - 3 = 15.
  list.TypeId = 0x52;
  list.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  EXPECT_FALSE(list.ReadFromHose(hose));
  // CableCount stays the count the header declares, even though only two cables exist afterwards.
  EXPECT_EQ(list.CableCount, 3);
  ASSERT_NE(list.GetCable(1), nullptr);
  EXPECT_EQ(list.GetCable(1)->ModuleFrom, 2);
  EXPECT_EQ(list.GetCable(2), nullptr);
  TStrings lines = fixtures::DumpOf(list);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "    Cable"), 2);
}

}  // namespace
}  // namespace ps
