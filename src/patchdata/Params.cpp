#include "patchdata/Params.h"

#include "common/Errors.h"
#include "common/NameTables.h"
#include "patchdata/Module.h"
#include "patchdata/ParamSet.h"

namespace ps {
namespace {

std::string NameText(const TModule* module, int index) {
  return module != nullptr ? module->GetParamName(index) : Format("param_not_found (%d)", index);
}

std::string RangeText(const TModule* module, int index) {
  return module != nullptr ? module->Knowledge().GetParamRange(index) : Format("param_not_found (%d)", index);
}

}  // namespace

bool TParams::ReadFromHose(TBitHose& hose) {
  try {
    Variation = static_cast<uint8_t>(hose.Read(8));
    for (TBits7& value : ParamValues) value = static_cast<TBits7>(hose.Read(7));
    return true;
  } catch (const ERangeError&) {
    return false;
  }
}

void TParams::SetValueCount(int count) { ParamValues.resize(count > 0 ? count : 0, 0); }

TBits7 TParams::GetValue(int index) const { return index >= 0 && index < GetValueCount() ? ParamValues[index] : 0; }

void TParams::SetValue(int index, TBits7 value) {
  if (index >= 0 && index < GetValueCount()) ParamValues[index] = value;
}

const TModule* TParams::FindOwnerModule() const {
  const auto* set = dynamic_cast<const TParamSet*>(Owner);
  return set != nullptr ? set->FindSetModule() : nullptr;
}

std::string TParams::GetParamNameText(int index) const { return NameText(FindOwnerModule(), index); }

std::string TParams::GetParamRangeText(int index) const { return RangeText(FindOwnerModule(), index); }

void TParams::DumpFields(TStrings& lines, int level, bool, bool) const {
  const TModule* module = FindOwnerModule();
  lines.push_back(IndentFormat(level, "Variation = %s", VariationName(Variation & 0x0F)));
  lines.push_back(IndentFormat(level, "ParamValues["));
  for (int i = 0; i < GetValueCount(); ++i)
    lines.push_back(IndentFormat(level, "  ParmVal %2d = %3d // %s :: %s", i, GetValue(i),
                                 PadRight(NameText(module, i), 12), RangeText(module, i)));
  lines.push_back(IndentFormat(level, "] // ParamValues"));
}

}  // namespace ps
