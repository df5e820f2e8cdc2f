#include "knowledge/ModuleKnowledge.h"

#include "common/Format.h"

namespace ps {
namespace {

void AppendAll(TStringArray& target, const TStringArray& source) { target.insert(target.end(), source.begin(), source.end()); }

bool InRange(const TStringArray& list, int index) { return index >= 0 && static_cast<size_t>(index) < list.size(); }

std::string ItemOr(const TStringArray& list, int index, const char* fallbackFormat) {
  return InRange(list, index) ? list[index] : Format(fallbackFormat, index);
}

std::string ItemOrTbd(const TStringArray& list, int index) { return InRange(list, index) ? list[index] : "<tbd>"; }

}  // namespace

void TModuleKnowledge::SetFields(int32_t moduleType, const std::string& page, int32_t pageIndex,
                                 const std::string& shortName, const std::string& longName, int32_t height,
                                 const TStringArray& inputs, const TStringArray& outputs, const TStringArray& params,
                                 const TStringArray& modes, const TStringArray& inputTypes,
                                 const TStringArray& outputTypes, const TStringArray& paramRanges,
                                 const TStringArray& modeRanges, const TStringArray& paramTypes,
                                 const TStringArray& modeTypes) {
  ModuleType = moduleType;
  Page = page;
  PageIndex = pageIndex;
  ShortName = shortName;
  LongName = longName;
  Height = height;
  AppendAll(Inputs, inputs);
  AppendAll(Outputs, outputs);
  AppendAll(Params, params);
  AppendAll(Modes, modes);
  AppendAll(InputTypes, inputTypes);
  AppendAll(OutputTypes, outputTypes);
  AppendAll(ParamRanges, paramRanges);
  AppendAll(ModeRanges, modeRanges);
  AppendAll(ParamTypes, paramTypes);
  AppendAll(ModeTypes, modeTypes);
}

std::string TModuleKnowledge::GetInputName(int index) const { return ItemOr(Inputs, index, "<Undefined Input: %d>"); }
std::string TModuleKnowledge::GetOutputName(int index) const { return ItemOr(Outputs, index, "<Undefined Output: %d>"); }
std::string TModuleKnowledge::GetParamName(int index) const { return ItemOr(Params, index, "<Undefined Param: %d>"); }
std::string TModuleKnowledge::GetModeName(int index) const { return ItemOr(Modes, index, "<Undefined Mode: %d>"); }
std::string TModuleKnowledge::GetInputType(int index) const { return ItemOrTbd(InputTypes, index); }
std::string TModuleKnowledge::GetOutputType(int index) const { return ItemOrTbd(OutputTypes, index); }
std::string TModuleKnowledge::GetParamRange(int index) const { return ItemOrTbd(ParamRanges, index); }
std::string TModuleKnowledge::GetModeRange(int index) const { return ItemOrTbd(ModeRanges, index); }
std::string TModuleKnowledge::GetParamType(int index) const { return ItemOrTbd(ParamTypes, index); }
std::string TModuleKnowledge::GetModeType(int index) const { return ItemOrTbd(ModeTypes, index); }

std::string TModuleKnowledge::GetConnectorName(int index, bool isInput) const {
  if (isInput) return InRange(Inputs, index) ? Inputs[index] : "<input_no_info>";
  return InRange(Outputs, index) ? Outputs[index] : "<output_no_info>";
}

std::string TModuleKnowledge::ListText(const TStringArray& list) {
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    text += i == 0 ? " '" : ", '";
    text += list[i];
    text += '\'';
  }
  text += ']';
  return text;
}

}  // namespace ps
