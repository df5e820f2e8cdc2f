/*
 * Checks the decoding and printing of parameter chunks, where each set names a module and holds
 * one record of values per variation. Some tests read a chunk on its own to count bits or to cut
 * it short; others load a patch with a module list and names, because the labels beside the values
 * come from the module that the set's index points to. The bit sums used throughout are 24 for the
 * header, 18 for the chunk fields, 15 for a set and, per variation, 8 plus 7 for each value.
 */
#include "format/ModuleParameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "support/PatchRecords.h"
#include "support/PatchReports.h"
#include "support/TestKnowledge.h"

namespace ps {
namespace {

using fixtures::Bytes;
using fixtures::TParamSetRecord;

// Builds a set whose nine variations hold the same values. Tests that need other contents, more
// variations or special variation numbers change the returned record.
TParamSetRecord SetOf(uint8_t moduleIndex, const std::vector<uint8_t>& values) {
  return {moduleIndex, std::vector<std::vector<uint8_t>>(9, values)};
}

// Reads the chunk on its own (no patch) and gives the bits it consumed.
int BitsRead(const Bytes& chunk) {
  TBitHose hose = fixtures::HoseOf(chunk);
  TModuleParameters parameters(nullptr);
  parameters.TypeId = 0x4D;
  parameters.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  // A failed expectation in this helper does not stop it, so the position is returned even then
  // and the caller's comparison reports the bits as well.
  EXPECT_TRUE(parameters.ReadFromHose(hose));
  return hose.ReadPosition;
}

// A set without values still takes 15 + 9 * 8 = 87 bits, because each variation keeps its 8
// leading bits. With two values it takes 15 + 9 * (8 + 14) = 213.
TEST(ModuleParameters, SetsTakeFifteenBitsAndNineVariations) {
  EXPECT_EQ(BitsRead(fixtures::ModuleParametersChunk(1, 9, {})), 24 + 18);
  EXPECT_EQ(BitsRead(fixtures::ModuleParametersChunk(1, 9, {SetOf(1, {})})), 24 + 18 + 87);
  EXPECT_EQ(BitsRead(fixtures::ModuleParametersChunk(1, 9, {SetOf(1, {5, 6}), SetOf(2, {})})), 24 + 18 + 213 + 87);
}

// Goes from the set's module index through the module list to the knowledge for parameter names
// and ranges, and to the names chunk for the name in parentheses.
TEST(ModuleParameters, ReportsValuesWithTheNamesOfTheirModule) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  TParamSetRecord set = SetOf(1, {64, 1});
  // The stored variation number is separate from the position. At position 7 it is 24, binary
  // 11000, whose low four bits give 8, printed as init; the 9 that follows has no label.
  set.VariationNumbers = {0, 1, 2, 3, 4, 5, 6, 24, 9};
  // Changes the last variation alone, so the end of the dump proves that values belong to their
  // own record and are not repeated from the first.
  set.Variations[8] = {127, 0};
  auto patch = fixtures::LoadPatch(
      {fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}), fixtures::ModuleParametersChunk(1, 9, {set}),
       fixtures::ModuleNamesChunk(1, 0, {{1, "Osc"}})},
      knowledge.get());
  TStrings lines = fixtures::DumpOf(*patch->ModuleParametersVA());
  // Variation 0 is printed as 1. The Unknown line shows 9 in binary, the same number the chunk was
  // built with as its count of variations.
  const TStrings head = {
      "ModuleParameters",
      "[",
      "  Location = VA",
      "  SetCount = 1",
      "  Unknown  = #00001001",
      "  ParamSets[",
      "    ParamSet",
      "    [",
      "      ModuleIndex    = 1 // OscB (Osc)",
      "      ParameterCount = 2",
      "      Variations[",
      "        Params",
      "        [",
      "          Variation = 1",
      "          ParamValues[",
      "            ParmVal  0 =  64 // Freq         :: 0 .. 127",
      "            ParmVal  1 =   1 // Fine         :: 0 .. 127",
      "          ] // ParamValues",
      "        ] // Params",
  };
  EXPECT_EQ(TStrings(lines.begin(), lines.begin() + head.size()), head);
  const TStrings tail = {
      "          Variation = init",  // byte 24: only the low four bits count
      "          ParamValues[",
      "            ParmVal  0 =  64 // Freq         :: 0 .. 127",
      "            ParmVal  1 =   1 // Fine         :: 0 .. 127",
      "          ] // ParamValues",
      "        ] // Params",
      "        Params",
      "        [",
      "          Variation = <invalid_variation_09>",
      "          ParamValues[",
      "            ParmVal  0 = 127 // Freq         :: 0 .. 127",
      "            ParmVal  1 =   0 // Fine         :: 0 .. 127",
      "          ] // ParamValues",
      "        ] // Params",
      "      ] // Variations",
      "    ] // ParamSet",
      "  ] // ParamSets",
      "] // ModuleParameters",
  };
  EXPECT_EQ(TStrings(lines.end() - tail.size(), lines.end()), tail);
  // Eleven lines up to and including the opening of Variations, eight for each variation with two
  // values, and four closing lines make 87. This covers the variations between head and tail,
  // whose text isn't compared.
  EXPECT_EQ(lines.size(), 11 + 9 * 8 + 4u);
}

// Separates three gaps: a value past the module's known parameters, a module that exists but has
// no stored name, and a set whose module index is not in the list at all.
TEST(ModuleParameters, UnknownModuleAndNamesBeyondTheKnowledge) {
  auto knowledge = fixtures::SmallKnowledgeTable();
  auto patch = fixtures::LoadPatch({fixtures::ModuleListChunk(0, {{7, 1, 0, 0, 0, 0, 0, {}}}),
                                    fixtures::ModuleParametersChunk(0, 9, {SetOf(1, {0, 0, 0, 5}), SetOf(9, {3})})},
                                   knowledge.get());
  TStrings lines = fixtures::DumpOf(*patch->ModuleParametersFX());
  // Type 7 names two parameters, so the fourth value has a module but no parameter name and gets
  // the numbered placeholder.
  EXPECT_EQ(fixtures::Slice(lines, "            ParmVal  3 =   5 // <Undefined Param: 3> :: <tbd>", 1).size(), 1u);
  EXPECT_EQ(fixtures::Slice(lines, "      ModuleIndex    = 1 // OscB (module_name_not_found)", 1).size(), 1u);
  EXPECT_EQ(fixtures::Slice(lines, "      ModuleIndex    = 9 // no_info_found", 1).size(), 1u);
  // Without a module there is no knowledge to ask, so both the name and the range become
  // param_not_found, yet the value itself is still printed.
  EXPECT_EQ(
      fixtures::Slice(lines, "            ParmVal  0 =   3 // param_not_found (0) :: param_not_found (0)", 1).size(),
      1u);
}

// The chunk's count field is the number of variation records of every set: 10 in one real chunk,
// and 0 gives sets of their 15 header bits alone.
TEST(ModuleParameters, TheChunkCountsTheVariationsOfItsSets) {
  // The record starts with nine equal variations, and the one added here becomes number ten, with
  // values of its own so that it can be told apart.
  TParamSetRecord ten = SetOf(1, {10, 20});
  ten.Variations.push_back({30, 40});
  // The second set is built with nine empty records but, as the expected sum shows, takes ten in
  // the chunk: the count applies to the sets alike.
  Bytes tenChunk = fixtures::ModuleParametersChunk(1, 10, {ten, SetOf(2, {})});
  for (const auto& [variations, chunk, bits] :
       {std::tuple{10, tenChunk, 24 + 18 + (15 + 10 * 22) + (15 + 10 * 8)},
        std::tuple{0, fixtures::ModuleParametersChunk(1, 0, {{1, {}}, {2, {}}}), 24 + 18 + 15 + 15}}) {
    TBitHose hose = fixtures::HoseOf(chunk);
    TModuleParameters parameters(nullptr);
    parameters.TypeId = 0x4D;
    parameters.DataLength = static_cast<uint16_t>(chunk.size() - 3);
    ASSERT_TRUE(parameters.ReadFromHose(hose)) << variations;
    EXPECT_EQ(hose.ReadPosition, bits) << variations;
    // Stops the test before the sets are dereferenced if one of them is missing.
    ASSERT_EQ(parameters.GetSetCount(), 2);
    const TParamSet& second = *parameters.GetParamSet(1);
    // The second index is right only if the first set was consumed with the chunk's count of
    // records. Assuming nine would misplace it by 22 bits in the first case.
    EXPECT_EQ(second.ModuleIndex, 2) << variations;
    EXPECT_EQ(second.GetVariationCount(), variations);
    // Positions run from 0 to the count less one, so asking for the count itself gives null; with
    // a count of 0 that holds for position 0 already.
    EXPECT_EQ(second.GetVariation(variations), nullptr);
    // Without variations there is no record at position 9 to follow, so the checks below would
    // dereference null.
    if (variations == 0) continue;
    const TParamSet& first = *parameters.GetParamSet(0);
    EXPECT_EQ(fixtures::Values(first.GetVariation(9)->Values()), (std::vector<TBits7>{30, 40}));
    TStrings lines = fixtures::DumpOf(first);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "    Params"), 10);
    EXPECT_EQ(fixtures::Slice(lines, "      Variation = <invalid_variation_09>", 1).size(), 1u);
  }
}

// A set cut inside its third variation keeps two whole variations and the values read of the third.
TEST(ModuleParameters, CutSetKeepsTheVariationsRead) {
  Bytes chunk = fixtures::ModuleParametersChunk(1, 9, {SetOf(1, {10, 20, 30})});
  // The chunk, the set and two whole variations use 42 + 15 + 2 * 29 = 115 bits. Of the 13 left, 8
  // open the third variation, and 5 are too few for a value of 7 bits.
  TBitHose hose = fixtures::HoseOf(chunk, 16);  // 128 bits: 42 of the chunk, 15 of the set, 29 per variation
  TModuleParameters parameters(nullptr);
  parameters.TypeId = 0x4D;
  parameters.DataLength = static_cast<uint16_t>(chunk.size() - 3);
  EXPECT_FALSE(parameters.ReadFromHose(hose));
  const TParamSet& set = *parameters.GetParamSet(0);
  EXPECT_EQ(fixtures::Values(set.GetVariation(1)->Values()), std::vector<TBits7>({10, 20, 30}));
  ASSERT_NE(set.GetVariation(2), nullptr);
  EXPECT_EQ(set.GetVariation(2)->Variation, 2);
  EXPECT_EQ(fixtures::Values(set.GetVariation(2)->Values()), std::vector<TBits7>({}));  // 8 + 5 bits were left for it
  // A variation that was never begun is absent instead of empty, so its lookup gives null.
  EXPECT_EQ(set.GetVariation(3), nullptr);
  TStrings lines = fixtures::DumpOf(parameters);
  // The third variation is printed too, with its number and an empty value list.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "        Params"), 3);
}

// Cut after every byte, a set keeps the whole records its stored cells hold and, of the record they
// end in, the values read; a set without values as well as one with more than a record holds inline.
TEST(ModuleParameters, EveryCutKeepsWhatTheStoredCellsHold) {
  for (int count : {0, 3, 14, 20}) {
    Bytes chunk = fixtures::ModuleParametersChunk(1, 9, {SetOf(1, std::vector<uint8_t>(count, 5))});
    // The last round uses the whole chunk, so the same sums are also checked on uncut input.
    for (size_t bytes = 1; bytes <= chunk.size(); ++bytes) {
      TBitHose hose = fixtures::HoseOf(chunk, bytes);
      TModuleParameters parameters(nullptr);
      parameters.TypeId = 0x4D;
      parameters.DataLength = static_cast<uint16_t>(chunk.size() - 3);
      // The result is ignored, since it depends on where the cut falls; what was kept is checked
      // instead.
      parameters.ReadFromHose(hose);
      std::string what = std::to_string(count) + " values, " + std::to_string(bytes) + " bytes";
      // Reads end where the stored cells end: 42 bits of the chunk, 15 of the set, then the records.
      int stored = static_cast<int>(hose.Cells().size()) * 32 - 42 - 15;
      const TParamSet* set = parameters.GetSetCount() > 0 ? parameters.GetParamSet(0) : nullptr;
      // Below zero the 15 bits that open the set are not all there, and no set may be kept. One
      // cell, for instance, gives 32 - 57 = -25.
      if (stored < 0) {
        EXPECT_EQ(set, nullptr) << what;
        continue;
      }
      ASSERT_NE(set, nullptr) << what;
      // With 3 values a record has 29 bits. From 20 bytes, five cells, stored is 160 - 57 = 103,
      // so 3 records are whole. The limit of 9 is for the last cells, where padding can follow the
      // set.
      int record = 8 + 7 * count, whole = std::min(stored / record, 9);
      int records = 0;
      while (records < 9 && set->GetVariation(records) != nullptr) ++records;
      // One record more than the whole ones is expected, the one in which the bits end, unless all
      // nine are whole.
      EXPECT_EQ(records, std::min(whole + 1, 9)) << what;
      if (whole < 9) {
        int left = stored - whole * record;
        // In the example above 103 - 87 = 16 bits are left, and (16 - 8) / 7 gives one value. With
        // fewer than 8 bits the record has not even its leading bits, so it holds none.
        EXPECT_EQ(set->GetVariation(whole)->GetValueCount(), left < 8 ? 0 : std::min(count, (left - 8) / 7)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace ps
