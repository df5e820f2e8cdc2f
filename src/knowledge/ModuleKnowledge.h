#pragma once
// What the system knows of one module type: its place, its names and ten parallel lists naming
// and typing its inputs, outputs, parameters and modes.
#include <cstdint>
#include <string>
#include <string_view>

#include "text/ReportLines.h"
#include "knowledge/StringArray.h"

namespace ps {

// The text with every single quote doubled, as a quoted string of a knowledge file holds it.
std::string DoubleQuotes(std::string_view text);

class TModuleKnowledge {
public:
  void SetFields(int32_t moduleType, const std::string& page, int32_t pageIndex, const std::string& shortName,
                 const std::string& longName, int32_t height, const TStringArray& inputs, const TStringArray& outputs,
                 const TStringArray& params, const TStringArray& modes, const TStringArray& inputTypes,
                 const TStringArray& outputTypes, const TStringArray& paramRanges, const TStringArray& modeRanges,
                 const TStringArray& paramTypes, const TStringArray& modeTypes);

  void AddInput(const std::string& text) { Inputs.push_back(text); }
  void AddOutput(const std::string& text) { Outputs.push_back(text); }
  void AddParam(const std::string& text) { Params.push_back(text); }
  void AddMode(const std::string& text) { Modes.push_back(text); }
  void AddInputType(const std::string& text) { InputTypes.push_back(text); }
  void AddOutputType(const std::string& text) { OutputTypes.push_back(text); }
  void AddParamRange(const std::string& text) { ParamRanges.push_back(text); }
  void AddModeRange(const std::string& text) { ModeRanges.push_back(text); }
  void AddParamType(const std::string& text) { ParamTypes.push_back(text); }
  void AddModeType(const std::string& text) { ModeTypes.push_back(text); }

  int GetInputCount() const { return static_cast<int>(Inputs.size()); }
  int GetOutputCount() const { return static_cast<int>(Outputs.size()); }
  int GetParamCount() const { return static_cast<int>(Params.size()); }
  int GetModeCount() const { return static_cast<int>(Modes.size()); }
  int GetInputTypeCount() const { return static_cast<int>(InputTypes.size()); }
  int GetOutputTypeCount() const { return static_cast<int>(OutputTypes.size()); }
  int GetParamRangeCount() const { return static_cast<int>(ParamRanges.size()); }
  int GetModeRangeCount() const { return static_cast<int>(ModeRanges.size()); }
  int GetParamTypeCount() const { return static_cast<int>(ParamTypes.size()); }
  int GetModeTypeCount() const { return static_cast<int>(ModeTypes.size()); }

  // By index; an index outside the list gives the fallback text instead of failing.
  std::string GetInputName(int index) const;
  std::string GetOutputName(int index) const;
  std::string GetParamName(int index) const;
  std::string GetModeName(int index) const;
  std::string GetInputType(int index) const;
  std::string GetOutputType(int index) const;
  std::string GetParamRange(int index) const;
  std::string GetModeRange(int index) const;
  std::string GetParamType(int index) const;
  std::string GetModeType(int index) const;
  // The input or output name, or "<input_no_info>" / "<output_no_info>".
  std::string_view GetConnectorName(int index, bool isInput) const;

  // "[ 'a', 'b']", "[]" when empty.
  std::string GetInputsText() const { return ListText(Inputs); }
  std::string GetOutputsText() const { return ListText(Outputs); }
  std::string GetParamsText() const { return ListText(Params); }
  std::string GetModesText() const { return ListText(Modes); }
  std::string GetInputTypesText() const { return ListText(InputTypes); }
  std::string GetOutputTypesText() const { return ListText(OutputTypes); }
  std::string GetParamRangesText() const { return ListText(ParamRanges); }
  std::string GetModeRangesText() const { return ListText(ModeRanges); }
  std::string GetParamTypesText() const { return ListText(ParamTypes); }
  std::string GetModeTypesText() const { return ListText(ModeTypes); }
  static std::string ListText(const TStringArray& list);
  // As ListText, with every single quote inside an element doubled: the value as the file holds it.
  static std::string FileListText(const TStringArray& list);

  // Appends the entry block of the module knowledge file.
  void WriteModuleDef(TStrings& lines, int level) const;

  int32_t ModuleType = 0;
  std::string Page = "<invalid_page_name>";
  int32_t PageIndex = 0;
  std::string ShortName = "<invalid_short_name>";
  std::string LongName = "<invalid_long_name>";
  int32_t Height = 1;
  TStringArray Inputs, Outputs, Params, Modes;
  TStringArray InputTypes, OutputTypes, ParamRanges, ModeRanges, ParamTypes, ModeTypes;
};

}  // namespace ps
