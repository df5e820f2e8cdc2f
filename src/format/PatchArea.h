#pragma once
// One area of a patch, FX or VA: its module list, cable list, parameter sets and module names, with
// the look-ups by module index that every output asks. A view of the patch's chunks, valid while
// the patch holds them; each chunk may be absent.
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "format/CableList.h"
#include "format/ModuleList.h"
#include "format/ModuleNames.h"
#include "format/ModuleParameters.h"
#include "format/ParameterLabels.h"

namespace ps {

class TPatch;

class TPatchArea {
public:
  static constexpr int kFX = 0;
  static constexpr int kVA = 1;

  // patch: where the labels are looked for, none for an area without.
  TPatchArea(int location, const TModuleList* modules, const TCableList* cables, const TModuleParameters* parameters,
             const TModuleNames* names, const TPatch* patch)
      : FLocation(location), FModules(modules), FCables(cables), FParameters(parameters), FNames(names), FPatch(patch) {}

  // 0 FX, 1 VA.
  int Location() const { return FLocation; }
  const TModuleList* ModuleList() const { return FModules; }
  const TCableList* CableList() const { return FCables; }
  const TModuleParameters* Parameters() const { return FParameters; }
  const TModuleNames* Names() const { return FNames; }
  // The user's own names for parameters of the area's modules (the 0x5B chunk of its location),
  // or none.
  const TUnknown3* Labels() const;

  // The slots of each chunk in file order; none without the chunk. Slots may be empty.
  std::span<const std::unique_ptr<TModule>> Modules() const {
    return FModules != nullptr ? FModules->Modules() : std::span<const std::unique_ptr<TModule>>();
  }
  std::span<const std::unique_ptr<TCable>> Cables() const {
    return FCables != nullptr ? FCables->Cables() : std::span<const std::unique_ptr<TCable>>();
  }
  std::span<const std::unique_ptr<TParamSet>> Sets() const {
    return FParameters != nullptr ? FParameters->ParamSets() : std::span<const std::unique_ptr<TParamSet>>();
  }
  int ModuleCount() const { return FModules != nullptr ? FModules->ModuleCount : 0; }
  int CableCount() const { return FCables != nullptr ? FCables->CableCount : 0; }

  // The first module with that index (modules that read nothing are passed over), or none.
  const TModule* Module(int moduleIndex) const {
    return FModules != nullptr && InRange(moduleIndex) ? FModules->FindModule(static_cast<uint8_t>(moduleIndex)) : nullptr;
  }
  // The first parameter set of that module index, or none.
  const TParamSet* SetOf(int moduleIndex) const {
    return FParameters != nullptr && InRange(moduleIndex) ? FParameters->FindSet(static_cast<uint8_t>(moduleIndex))
                                                          : nullptr;
  }
  // The module's own name: "module_name_not_found" without a names chunk, "invalid_name" when the
  // chunk has no entry for it.
  std::string_view Name(int moduleIndex) const {
    if (FNames == nullptr || !InRange(moduleIndex)) return "module_name_not_found";
    return FNames->FindName(static_cast<uint8_t>(moduleIndex));
  }

private:
  static bool InRange(int moduleIndex) { return moduleIndex >= 0 && moduleIndex <= 255; }

  int FLocation;
  const TModuleList* FModules;
  const TCableList* FCables;
  const TModuleParameters* FParameters;
  const TModuleNames* FNames;
  const TPatch* FPatch;
};

// The two areas in the order of the report and of every output: VA, then FX.
constexpr std::array<int, 2> kAreasInReportOrder = {TPatchArea::kVA, TPatchArea::kFX};

}  // namespace ps
