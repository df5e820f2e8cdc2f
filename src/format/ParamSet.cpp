/*
 * Reads a parameter set as a header followed by one record per slot, and prints it in the same
 * order. The slot count must be set before reading, since the records are read by looping over the
 * slots, and the header's ParameterCount gives the length of each record. The module is not stored
 * but looked up anew through the owning chunk on each request.
 */
#include "format/ParamSet.h"

#include <algorithm>

#include "common/Errors.h"
#include "text/LineBuilder.h"
#include "format/Module.h"
#include "format/ModuleParameters.h"

namespace ps {

bool TParamSet::ReadFromHose(TBitHose& hose) {
  TBitReader reader(hose);
  try {
    ReadHeader(reader);
  } catch (const ERangeError&) {
    return false;
  }
  return ReadVariations(reader);
}


TParams* TParamSet::GetVariation(int i) const {
  return i >= 0 && i < GetVariationCount() ? FVariations[static_cast<size_t>(i)].get() : nullptr;
}

const TModule* TParamSet::FindSetModule() const {
  const auto* chunk = OwnerAs<TModuleParameters>();
  return chunk != nullptr ? chunk->FindModule(chunk->Location, ModuleIndex) : nullptr;
}

std::string TParamSet::GetModuleText() const {
  const TModule* module = FindSetModule();
  return module != nullptr ? module->GetDescription() : "no_info_found";
}

void TParamSet::DumpFields(TDumpContext& out, int level) const {
  TLineBuilder moduleLine(out.Lines, level);
  moduleLine.Text("ModuleIndex    = ").Number(ModuleIndex).Text(" // ");
  if (const TModule* module = FindSetModule())
    module->AddDescriptionTo(moduleLine);
  else
    moduleLine.Text("no_info_found");
  moduleLine.Add();
  TLineBuilder(out.Lines, level).Text("ParameterCount = ").Number(ParameterCount).Add();
  TLineBuilder(out.Lines, level).Text("Variations[").Add();
  // Reading stops at a record that is cut short but keeps it in its slot: if that is the third of
  // nine in a new set, three records print and six empty slots are skipped.
  for (const auto& params : FVariations)
    if (params) params->Dump(out, level + 1);
  TLineBuilder(out.Lines, level).Text("] // Variations").Add();
}

}  // namespace ps
