/*
 * Follows a parameter reference to its names and to its value in the active variation. The
 * resolver picks the active variation and decodes the settings once, when it is made; each Resolve
 * then finds the names first and takes one of two ways to the value, through the decoded settings
 * or through the module's parameter set. Where a step finds nothing, the target keeps its
 * defaults, so a caller can tell a missing value by -1 and an empty text.
 */
#include "report/controls/ControlTarget.h"

#include "format/ParamRefNames.h"
#include "format/Patch.h"
#include "knowledge/DisplayRules.h"

namespace ps {

std::string TPartStatus::DamageText(std::string_view what) const {
  return "The " + std::string(what) + " could not be read past byte " + std::to_string(StopByte) +
         " of their chunk; what was read is shown.";
}

// Returns the first record with the variation's number. None means either that the module has no
// set or that its set lacks the variation. The pointer leads into the given settings and lasts no
// longer than they do.
const TPatchSettings::TRecord* SettingsRecord(const TPatchSettings::TFields& settings, int moduleIndex, int variation) {
  const TPatchSettings::TSet* set = settings.FindSet(moduleIndex);
  if (set == nullptr) return nullptr;
  for (const TPatchSettings::TRecord& record : set->Records)
    if (record.Variation == variation) return &record;
  return nullptr;
}

TTargetResolver::TTargetResolver(const TPatch& patch, const TDisplayRules* rules) : FPatch(patch), FRules(rules) {
  if (const TPatchDescription* description = patch.PatchDescription()) FActive = description->ActiveVariation;
  if (const TPatchSettings* settings = patch.PatchSettings()) {
    FSettings = settings->Decode();
    FHasSettings = true;
  }
}

TControlTarget TTargetResolver::Resolve(const TParamRef& ref) const {
  TParamRefNames names = ResolveParamRef(FPatch, ref);
  TControlTarget target;
  target.Ref = ref;
  target.ModuleFound = names.ModuleFound;
  target.ParamFound = names.ParamFound;
  target.ModuleText = std::move(names.ModuleText);
  target.ParamText = std::move(names.ParamText);
  // Without a known parameter no value is looked up, so Value stays -1 and ValueText empty.
  if (!target.ParamFound) return target;
  if (ref.Area == TParamRef::kSettings)
    SettingsValue(target);
  else
    ModuleValue(target);
  return target;
}

void TTargetResolver::SettingsValue(TControlTarget& target) const {
  if (!FHasSettings) return;
  const TPatchSettings::TRecord* record = SettingsRecord(FSettings, target.Ref.ModuleIndex, FActive);
  // A record may hold fewer values than the reference asks for: with 8 values, parameter 8 is
  // already past the end.
  if (record == nullptr || target.Ref.Param >= record->Values.size()) return;
  target.Value = record->Values[target.Ref.Param];
  // The rules get the whole record besides the value itself. The second list, which ModuleValue
  // fills with the module's mode values, is empty here.
  target.ValueText = FRules != nullptr
                         ? FRules->SettingsText(target.Ref.ModuleIndex, target.Ref.Param, target.Value, {record->Values, {}})
                         : std::to_string(target.Value);
}

void TTargetResolver::ModuleValue(TControlTarget& target) const {
  const TPatchArea area = FPatch.Area(target.Ref.Area);
  const TModule* module = area.Module(target.Ref.ModuleIndex);
  const TParamSet* set = area.SetOf(target.Ref.ModuleIndex);
  if (module == nullptr || set == nullptr) return;
  // The record is matched by the variation number it carries, not by its position in the set;
  // empty places are passed over, and the first match ends the search.
  for (int v = 0; v < set->GetVariationCount(); ++v) {
    const TParams* record = set->GetVariation(v);
    if (record == nullptr || record->Variation != FActive) continue;
    if (target.Ref.Param >= record->GetValueCount()) return;
    target.Value = record->GetValue(target.Ref.Param);
    target.ValueText = FRules != nullptr ? FRules->Text(module->GetTypeId(), TValueKind::Param, target.Ref.Param,
                                                        target.Value, {record->Values(), module->ModeValues()})
                                         : std::to_string(target.Value);
    return;
  }
}

}  // namespace ps
