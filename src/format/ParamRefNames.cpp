/*
 * Turns a stored parameter reference into names in two steps, the module first and then its
 * parameter. A step that fails returns early, so its flag stays false and its text keeps the
 * initial "not found".
 */
#include "format/ParamRefNames.h"

#include "format/Patch.h"
#include "format/SettingsModules.h"

namespace ps {
namespace {

void ResolveSettings(const TParamRef& ref, TParamRefNames& names) {
  names.SettingsModule = FindSettingsModule(ref.ModuleIndex);
  if (names.SettingsModule == nullptr) return;
  names.ModuleFound = true;
  names.ModuleText = names.SettingsModule->Name;
  if (ref.Param >= names.SettingsModule->Params.size()) return;
  names.ParamFound = true;
  names.ParamText = names.SettingsModule->Params[ref.Param];
}

void ResolveModule(const TPatch& patch, const TParamRef& ref, TParamRefNames& names) {
  // Two stored bits can also give area 3, which the patch answers with an area without chunks, so
  // Module returns null here.
  names.Module = patch.Area(ref.Area).Module(ref.ModuleIndex);
  if (names.Module == nullptr) return;
  names.ModuleFound = true;
  names.ModuleText = names.Module->GetDescription();
  if (ref.Param >= names.Module->GetParamCount()) return;
  names.ParamFound = true;
  names.ParamText = names.Module->GetParamName(ref.Param);
}

}  // namespace

TParamRefNames ResolveParamRef(const TPatch& patch, const TParamRef& ref) {
  TParamRefNames names;
  if (ref.Area == TParamRef::kSettings)
    ResolveSettings(ref, names);
  else
    ResolveModule(patch, ref, names);
  return names;
}

}  // namespace ps
