#pragma once
// The value types of the parameter knowledge by name, for showing a parameter's or a mode's value
// as its text ("Dcy" rather than 0) where its type has one.
#include <string_view>
#include <unordered_map>

namespace ps {

class TModuleKnowledge;
class TParamKnowledge;
class TParamKnowledgeTable;

class TValueTypes {
public:
  // table may be none: then no value has a text. Borrowed.
  explicit TValueTypes(const TParamKnowledgeTable* table);

  // The type with that RangeType, or none.
  const TParamKnowledge* Find(std::string_view rangeType) const;
  // The type of the module's parameter (or mode) at index, through its ParamTypes (ModeTypes).
  const TParamKnowledge* ParamType(const TModuleKnowledge& module, int index) const;
  const TParamKnowledge* ModeType(const TModuleKnowledge& module, int index) const;
  // The text of value in type's Definitions (the first for LowValue), or empty.
  static std::string_view ValueText(const TParamKnowledge* type, int value);

private:
  std::unordered_map<std::string_view, const TParamKnowledge*> FByName;
};

}  // namespace ps
