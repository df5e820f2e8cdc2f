#pragma once
// Writers for the records inside the chunks, field by field in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "support/FixtureWriter.h"

namespace ps {
class TModuleKnowledgeTable;
}

namespace ps::fixtures {

struct TModuleRecord {
  uint8_t TypeId = 0;
  uint8_t ModuleIndex = 0;
  uint8_t Col = 0;
  uint8_t Row = 0;
  uint8_t Color = 0;
  uint8_t Unknown1 = 0;
  uint8_t ModeCount = 0;  // the count of mode values that follow, as files store it
  std::vector<uint8_t> ModeValues;
};

struct TCableRecord {
  uint8_t Color = 0;
  uint8_t ModuleFrom = 0;
  uint8_t ConnectorFrom = 0;
  uint8_t CableType = 0;
  uint8_t ModuleTo = 0;
  uint8_t ConnectorTo = 0;
};

// One parameter set: its variations (nine, 0..8, in nearly every file), each holding the same
// number of values.
struct TParamSetRecord {
  uint8_t ModuleIndex = 0;
  std::vector<std::vector<uint8_t>> Variations;  // 9 entries of ParameterCount values
  std::vector<uint8_t> VariationNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8};
};

void PutModule(TBitWriter& writer, const TModuleRecord& module);
void PutCable(TBitWriter& writer, const TCableRecord& cable);
void PutParamSet(TBitWriter& writer, const TParamSetRecord& set);
void PutName(TBitWriter& writer, uint8_t moduleIndex, const std::string& name);

// claimedCount: a count other than that of the records written.
Bytes ModuleListChunk(uint8_t location, const std::vector<TModuleRecord>& modules, int claimedCount = -1);
Bytes CableListChunk(uint8_t location, uint16_t unknown, const std::vector<TCableRecord>& cables,
                     int claimedCount = -1);
// The count field (printed as Unknown) is the number of variation records in each set, 9 in nearly
// every file.
Bytes ModuleParametersChunk(uint8_t location, uint8_t variationCount, const std::vector<TParamSetRecord>& sets);
Bytes ModuleNamesChunk(uint8_t location, uint8_t unknown, const std::vector<std::pair<uint8_t, std::string>>& names);
// The patch notes, one byte per character.
Bytes TextPadChunk(const std::string& notes);
// 7 zero bytes, then the decoded fields, padded to the usual 15 data bytes.
// visibleColours: the seven cable colour flags as stored, every colour visible by default.
Bytes PatchDescriptionChunk(uint8_t voiceCount, uint16_t barPosition, uint8_t monoPoly, uint8_t activeVariation,
                            uint8_t category, uint8_t visibleColours = 0x7F);

// The bundled example: a small VA patch with an oscillator, a clock divider and an output.
Bytes ExamplePatchFile();

// A patch of realistic make-up at any size: modulesPerArea modules (up to 255) in each area, cycling
// through the module types of the knowledge that have at least minParamCount parameters, each with
// its mode values, a parameter set, a name, and a cable to the module before it.
Bytes SyntheticPatchFile(const TModuleKnowledgeTable& knowledge, int modulesPerArea, int minParamCount = 0);

}  // namespace ps::fixtures
