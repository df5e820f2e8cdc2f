#include "patchdata/Cable.h"

#include "common/Errors.h"
#include "common/NameTables.h"
#include "patchdata/CableList.h"
#include "patchdata/Module.h"

namespace ps {
namespace {

const char kNoInfo[] = "<no_info>";

std::string EndModuleText(const TModule* module) { return module != nullptr ? module->GetDescription() : kNoInfo; }

// Only the first end of an out-in cable is an output.
std::string EndConnectorText(const TModule* module, int connector, bool firstEnd, int cableType) {
  if (module == nullptr) return kNoInfo;
  bool isInput = !(firstEnd && cableType == 1);
  return module->GetConnectorName(connector, isInput);
}

}  // namespace

bool TCable::ReadFromHose(TBitHose& hose) {
  try {
    Color = static_cast<uint8_t>(hose.Read(3));
    ModuleFrom = static_cast<uint8_t>(hose.Read(8));
    ConnectorFrom = static_cast<uint8_t>(hose.Read(6));
    CableType = static_cast<uint8_t>(hose.Read(1));
    ModuleTo = static_cast<uint8_t>(hose.Read(8));
    ConnectorTo = static_cast<uint8_t>(hose.Read(6));
    return true;
  } catch (const ERangeError&) {
    return false;
  }
}

TModule* TCable::FindEndModule(int moduleIndex) const {
  const auto* list = dynamic_cast<const TCableList*>(Owner);
  return list != nullptr ? list->FindModule(list->Location, moduleIndex) : nullptr;
}

std::string TCable::GetEndModuleText(int moduleIndex) const { return EndModuleText(FindEndModule(moduleIndex)); }

std::string TCable::GetEndConnectorText(int moduleIndex, int connector, bool firstEnd, int cableType) const {
  return EndConnectorText(FindEndModule(moduleIndex), connector, firstEnd, cableType);
}

void TCable::DumpFields(TStrings& lines, int level, bool, bool) const {
  const TModule* from = FindEndModule(ModuleFrom);
  const TModule* to = FindEndModule(ModuleTo);
  AddIndented(lines, level, "CableType     = '%s'", CableTypeName(CableType));
  AddIndented(lines, level, "Color         = '%s'", CableColorName(Color));
  AddIndented(lines, level, "ModuleFrom    = %3d    // %s", ModuleFrom, EndModuleText(from));
  AddIndented(lines, level, "ConnectorFrom = %3d    // %s", ConnectorFrom,
                               EndConnectorText(from, ConnectorFrom, true, CableType));
  AddIndented(lines, level, "ModuleTo      = %3d    // %s", ModuleTo, EndModuleText(to));
  AddIndented(lines, level, "ConnectorTo   = %3d    // %s", ConnectorTo,
                               EndConnectorText(to, ConnectorTo, false, CableType));
}

}  // namespace ps
