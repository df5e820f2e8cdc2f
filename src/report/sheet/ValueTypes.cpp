/*
 * Leads from a module's parameter or mode index to a type name, from the name to its type, and
 * from there to a value's text. A miss gives null or empty text, and ValueText accepts null, so
 * the calls can be chained unchecked.
 */
#include "report/sheet/ValueTypes.h"

#include "knowledge/ModuleKnowledge.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {
namespace {

const TParamKnowledge* Listed(const TValueTypes& types, const TStringArray& names, int index) {
  // The sign is tested first, as a negative index would turn huge in the cast.
  if (index < 0 || static_cast<size_t>(index) >= names.size()) return nullptr;
  return types.Find(names[index]);
}

}  // namespace

// The map's keys and pointers refer into the table, which must outlive this object.
TValueTypes::TValueTypes(const TParamKnowledgeTable* table) {
  if (table == nullptr) return;
  for (int i = 0; i < table->GetCount(); ++i) {
    const TParamKnowledge* type = table->GetKnowledge(i);
    FByName.emplace(type->RangeType, type);  // the first of a name counts
  }
}

const TParamKnowledge* TValueTypes::Find(std::string_view rangeType) const {
  auto found = FByName.find(rangeType);
  return found != FByName.end() ? found->second : nullptr;
}

const TParamKnowledge* TValueTypes::ParamType(const TModuleKnowledge& module, int index) const {
  return Listed(*this, module.ParamTypes, index);
}

const TParamKnowledge* TValueTypes::ModeType(const TModuleKnowledge& module, int index) const {
  return Listed(*this, module.ModeTypes, index);
}

std::string_view TValueTypes::ValueText(const TParamKnowledge* type, int value) {
  if (type == nullptr) return {};
  // Subtracted in 64 bits so that extreme values cannot overflow. With LowValue 1, value 3 takes
  // entry 2 and value 0 gives empty text.
  int64_t at = static_cast<int64_t>(value) - type->LowValue;
  if (at < 0 || static_cast<uint64_t>(at) >= type->Definitions.size()) return {};
  return type->Definitions[static_cast<size_t>(at)];
}

}  // namespace ps
