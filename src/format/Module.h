#pragma once
// One module record: its place in the grid, its colour, two undecoded fields and its mode values.
// The last field before the mode values, printed as Unknown2, is their count; the module
// knowledge of the type names them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitstream/BitReader.h"
#include "knowledge/ModuleKnowledge.h"
#include "format/PatchData.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

using TBits6 = uint8_t;  // 0..63

// Empty when the three counts agree, otherwise "*** COUNT ERROR (a) * ".
std::string CountErrorPrefix(int a, int b, int c);

class TLineBuilder;

class TModule : public TPatchData {
public:
  explicit TModule(TPatchData* owner, std::string_view className = "TModule")
      : TPatchData(owner), FClassName(className) {}

  bool ReadFromHose(TBitHose& hose) override;
  // The record from the reader's position: the type id, which must be that of the knowledge, the
  // placement and the mode values.
  bool ReadFrom(TBitReader& reader);
  // The framed report, its first line noted where the context asks for the module blocks.
  void Dump(TDumpContext& out, int level) const override;
  using TPatchData::Dump;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return FClassName; }

  // The knowledge's ModuleType; 0 without knowledge.
  uint8_t GetTypeId() const;
  // False for a module that was never given knowledge: it holds nothing read.
  bool HasKnowledge() const { return ModuleKnowledge != nullptr; }

  // Forwards to the knowledge; without knowledge they answer as an empty knowledge entry does.
  const std::string& Page() const { return Knowledge().Page; }
  int32_t PageIndex() const { return Knowledge().PageIndex; }
  const std::string& ShortName() const { return Knowledge().ShortName; }
  const std::string& LongName() const { return Knowledge().LongName; }
  int32_t Height() const { return Knowledge().Height; }
  int GetInputCount() const { return Knowledge().GetInputCount(); }
  int GetOutputCount() const { return Knowledge().GetOutputCount(); }
  int GetParamCount() const { return Knowledge().GetParamCount(); }
  int GetModeCount() const { return Knowledge().GetModeCount(); }
  int GetInputTypeCount() const { return Knowledge().GetInputTypeCount(); }
  int GetOutputTypeCount() const { return Knowledge().GetOutputTypeCount(); }
  int GetParamRangeCount() const { return Knowledge().GetParamRangeCount(); }
  int GetModeRangeCount() const { return Knowledge().GetModeRangeCount(); }
  int GetParamTypeCount() const { return Knowledge().GetParamTypeCount(); }
  int GetModeTypeCount() const { return Knowledge().GetModeTypeCount(); }
  std::string GetInputsText() const { return Knowledge().GetInputsText(); }
  std::string GetOutputsText() const { return Knowledge().GetOutputsText(); }
  std::string GetParamsText() const { return Knowledge().GetParamsText(); }
  std::string GetModesText() const { return Knowledge().GetModesText(); }
  std::string GetInputTypesText() const { return Knowledge().GetInputTypesText(); }
  std::string GetOutputTypesText() const { return Knowledge().GetOutputTypesText(); }
  std::string GetParamRangesText() const { return Knowledge().GetParamRangesText(); }
  std::string GetModeRangesText() const { return Knowledge().GetModeRangesText(); }
  std::string GetParamTypesText() const { return Knowledge().GetParamTypesText(); }
  std::string GetModeTypesText() const { return Knowledge().GetModeTypesText(); }
  std::string GetParamName(int index) const { return Knowledge().GetParamName(index); }
  std::string GetModeName(int index) const { return Knowledge().GetModeName(index); }
  std::string_view GetConnectorName(int index, bool isInput) const { return Knowledge().GetConnectorName(index, isInput); }

  int GetModeValueCount() const { return static_cast<int>(FModeValues.size()); }
  std::span<const TBits6> ModeValues() const { return FModeValues; }
  void SetModeValueCount(int count);
  // 63 for an index outside the values.
  TBits6 GetModeValue(int index) const;
  void SetModeValue(int index, TBits6 value);

  // The module's own name from the names chunk of its area, through the patch.
  std::string_view GetName() const;
  // "ShortName (Name)": how cables and parameter sets name a module.
  std::string GetDescription() const;
  // The same text behind what text holds, which keeps its room from one module to the next.
  void AppendDescription(std::string& text) const;
  // The same text at the end of a report line.
  void AddDescriptionTo(TLineBuilder& line) const;
  void DumpModes(TStrings& lines, int level) const;

  // The knowledge, or an empty entry when there is none.
  const TModuleKnowledge& Knowledge() const;

  const TModuleKnowledge* ModuleKnowledge = nullptr;  // not owned
  // False when the knowledge files do not describe the type: the knowledge is then an empty entry
  // with the type number.
  bool TypeDescribed = true;
  uint8_t ModuleIndex = 0;
  uint8_t Row = 0;  // 0..127
  uint8_t Col = 0;  // 0..127
  uint8_t Color = 0;
  uint8_t Unknown1 = 0;
  // The number of mode values that follow, 0..15, as the file stores it (the report calls it
  // Unknown2).
  uint8_t StoredModeCount = 0;

private:
  void DumpKnowledge(TStrings& lines, int level) const;

  std::string_view FClassName;
  TRecordVector<TBits6> FModeValues;
};

}  // namespace ps
