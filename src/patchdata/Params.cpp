/*
 * Reads one variation's parameter values from the bit stream and reports them with names and
 * ranges. The number of values is not in the record itself: SetValueCount has to fix it before
 * ReadFromHose, which takes it as the expected length. Names and ranges come from the module that
 * the owning parameter set finds, and each lookup has a fallback text when there is no module.
 */
#include "patchdata/Params.h"

#include "common/Errors.h"
#include "common/NameTables.h"
#include "patchdata/LineBuilder.h"
#include "patchdata/Module.h"
#include "patchdata/ParamSet.h"

namespace ps {
namespace {

std::string NotFoundText(int index) { return Format("param_not_found (%d)", index); }

std::string NameText(const TModule* module, int index) {
  return module != nullptr ? module->GetParamName(index) : NotFoundText(index);
}

std::string RangeText(const TModule* module, int index) {
  return module != nullptr ? module->Knowledge().GetParamRange(index) : NotFoundText(index);
}

// The text of the knowledge's list when it has the index, without a copy; otherwise the text of
// lookUp, kept in spare.
template <typename LookUp>
std::string_view ListedOr(const TModule* module, TStringArray TModuleKnowledge::*list, int index, std::string& spare,
                          LookUp lookUp) {
  if (module != nullptr) {
    const TStringArray& texts = module->Knowledge().*list;
    // The view points into the knowledge's own list, so it holds only while that list is
    // unchanged.
    if (index >= 0 && static_cast<size_t>(index) < texts.size()) return texts[index];
  }
  // The view now points into spare, so the caller must keep spare alive and use the text before
  // passing the same spare again.
  spare = lookUp(module, index);
  return spare;
}

}  // namespace

bool TParams::ReadFromHose(TBitHose& hose) {
  int count = GetValueCount();
  // One byte for Variation and 7 bits a value: ten values need 78 bits.
  if (hose.Holds(8 + 7 * int64_t(count))) {
    TBitCursor cursor = hose.CursorAtReadPosition();
    ReadFromCursor(cursor, count);
    hose.ReadPosition = static_cast<int32_t>(cursor.Position());
    return true;
  }
  // A cut record keeps only the values it read.
  if (hose.ReadFields<8>(1, &Variation) != 1) {
    // Without a Variation no value can follow, so the list is emptied instead of keeping values
    // from before.
    SetValueCount(0);
    return false;
  }
  // Fewer bits than the full record needs are left here, so at least one value is missing and the
  // result is false even if some were read. With 10 expected and 6 read, 6 remain.
  SetValueCount(hose.ReadFields<7>(count, ParamValues.data()));
  return false;
}

// A negative count is taken as 0; values added by growing start at 0.
void TParams::SetValueCount(int count) { ParamValues.resize(count > 0 ? count : 0, 0); }

// An index outside the list reads as 0, the same as a stored 0, and SetValue ignores such an
// index.
TBits7 TParams::GetValue(int index) const { return index >= 0 && index < GetValueCount() ? ParamValues[index] : 0; }

void TParams::SetValue(int index, TBits7 value) {
  if (index >= 0 && index < GetValueCount()) ParamValues[index] = value;
}

const TModule* TParams::FindOwnerModule() const {
  // The module is reached through the set, so values without a parameter set as owner are reported
  // with the not-found texts.
  const auto* set = dynamic_cast<const TParamSet*>(Owner);
  return set != nullptr ? set->FindSetModule() : nullptr;
}

std::string TParams::GetParamNameText(int index) const { return NameText(FindOwnerModule(), index); }

std::string TParams::GetParamRangeText(int index) const { return RangeText(FindOwnerModule(), index); }

void TParams::DumpFields(TStrings& lines, int level, bool, bool) const {
  const TModule* module = FindOwnerModule();  // once for all values, not per line
  // Only the low four bits choose the name, so a Variation of 18 is shown as number 2.
  lines.push_back(TLineBuilder(level).Text("Variation = ").Text(VariationName(Variation & 0x0F)).Take());
  lines.push_back(TLineBuilder(level).Text("ParamValues[").Take());
  // Two buffers, because name and range are both in use when the line is put together; with one,
  // the range lookup could overwrite the name.
  std::string spareName, spareRange;
  for (int i = 0; i < GetValueCount(); ++i) {
    std::string_view name = ListedOr(module, &TModuleKnowledge::Params, i, spareName, NameText);
    std::string_view range = ListedOr(module, &TModuleKnowledge::ParamRanges, i, spareRange, RangeText);
    // "  ParmVal %2d = %3d // %s :: %s" with the name padded to 12 characters.
    lines.push_back(TLineBuilder(level)
                        .Text("  ParmVal ")
                        .Number(i, 2)
                        .Text(" = ")
                        .Number(GetValue(i), 3)
                        .Text(" // ")
                        .Padded(name, 12)
                        .Text(" :: ")
                        .Text(range)
                        .Take());
  }
  lines.push_back(TLineBuilder(level).Text("] // ParamValues").Take());
}

}  // namespace ps
