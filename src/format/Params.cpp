/*
 * Handles one variation's values: sizing, bounds-checked writing, and printing with names and
 * ranges taken from the set's module. That module is reached through the owning set, and a record
 * without one still prints, with "param_not_found" texts.
 */
#include "format/Params.h"

#include "common/Errors.h"
#include "text/NameTables.h"
#include "text/LineBuilder.h"
#include "format/Module.h"
#include "format/ParamSet.h"

namespace ps {
namespace {

std::string NotFoundText(int index) { return Format("param_not_found (%d)", index); }

std::string NameText(const TModule* module, int index) {
  return module != nullptr ? module->GetParamName(index) : NotFoundText(index);
}

std::string RangeText(const TModule* module, int index) {
  return module != nullptr ? module->Knowledge().GetParamRange(index) : NotFoundText(index);
}

}  // namespace

// The record does not store its own length, so SetValueCount must come first. A short read lowers
// the count to the values obtained, and a repeated read would ask for only that many.
bool TParams::ReadFromHose(TBitHose& hose) {
  TBitReader reader(hose);
  return ReadFrom(reader, GetValueCount());
}

void TParams::SetValueCount(int count) { FValues.resize(count > 0 ? count : 0, 0); }

void TParams::SetValue(int index, TBits7 value) {
  if (index >= 0 && index < GetValueCount()) FValues[index] = value;
}

const TModule* TParams::FindOwnerModule() const {
  const auto* set = OwnerAs<TParamSet>();
  return set != nullptr ? set->FindSetModule() : nullptr;
}

std::string TParams::GetParamNameText(int index) const { return NameText(FindOwnerModule(), index); }

std::string TParams::GetParamRangeText(int index) const { return RangeText(FindOwnerModule(), index); }

void TParams::DumpFields(TDumpContext& out, int level) const {
  TStrings& lines = out.Lines;
  // Only the low four bits choose the name, so a stored 0x12 prints like 2.
  TLineBuilder(lines, level).Text("Variation = ").Text(VariationName(Variation & 0x0F)).Add();
  TLineBuilder(lines, level).Text("ParamValues[").Add();
  // The lines come from the template of the set's module, with the values filled in.
  const auto* set = OwnerAs<TParamSet>();
  const TParamLineParts& parts = out.ParamLines(set != nullptr ? set->FindSetModule() : nullptr, level,
                                                GetValueCount(), set != nullptr ? set->ParameterCount : 0);
  // Taken before the append, because the report already holds earlier lines: value i then sits in
  // line first + i. Each value is written 3 characters wide over the template's equally wide 0,
  // which leaves the name and range after it in place.
  size_t first = lines.size();
  lines.Append(parts.Lines(), GetValueCount());
  for (int i = 0; i < GetValueCount(); ++i)
    lines.Overwrite(first + i, parts.ValueColumn(i), TLineBuilder::SmallNumber(GetValue(i), 3));
  TLineBuilder(lines, level).Text("] // ParamValues").Add();
}

}  // namespace ps
