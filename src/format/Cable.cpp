/*
 * Reads a single cable from a bit stream and writes its fields as report lines. The record holds
 * just module indices and connector numbers, so the names beside them come from the owning cable
 * list, whose Location picks the area a module is looked up in. DumpFields finds both end modules,
 * then hands each end to AddEndLines. A module that is not found becomes a placeholder text and
 * does not stop the dump.
 */
#include "format/Cable.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"
#include "format/CableList.h"
#include "text/LineBuilder.h"
#include "format/Module.h"

namespace ps {
namespace {

constexpr std::string_view kNoInfo = "<no_info>";

std::string EndModuleText(const TModule* module) {
  return module != nullptr ? module->GetDescription() : std::string(kNoInfo);
}

// Only the first end of an out-in cable is an output.
std::string_view EndConnectorText(const TModule* module, int connector, bool firstEnd, int cableType) {
  // Has to come before GetConnectorName, which needs a module to ask.
  if (module == nullptr) return kNoInfo;
  // With cableType 1 the first end gives false and the second true; with cableType 0 both ends
  // give true.
  bool isInput = !(firstEnd && cableType == 1);
  return module->GetConnectorName(connector, isInput);
}

// The two lines of one cable end: "ModuleFrom    = %3d    // " with the module's description, then
// "ConnectorFrom = %3d    // " with the connector's name (or "To" for the second end).
void AddEndLines(TStrings& lines, int level, bool firstEnd, uint8_t moduleIndex, uint8_t connector,
                 const TModule* module, int cableType) {
  TLineBuilder moduleLine(lines, level);
  moduleLine.Text(firstEnd ? "ModuleFrom    = " : "ModuleTo      = ").Number(moduleIndex, 3).Text("    // ");
  if (module != nullptr)
    module->AddDescriptionTo(moduleLine);
  else
    moduleLine.Text(kNoInfo);
  moduleLine.Add();
  TLineBuilder(lines, level)
      .Text(firstEnd ? "ConnectorFrom = " : "ConnectorTo   = ")
      .Number(connector, 3)
      .Text("    // ")
      .Text(EndConnectorText(module, connector, firstEnd, cableType))
      .Add();
}

}  // namespace

bool TCable::ReadFromHose(TBitHose& hose) {
  TBitReader reader(hose);
  return ReadFrom(reader);
}

const TModule* TCable::FindEndModule(int moduleIndex) const {
  // Without a cable list as owner there is no Location to search by, so the result is null and the
  // texts fall back to the placeholder.
  const auto* list = OwnerAs<TCableList>();
  return list != nullptr ? list->FindModule(list->Location, moduleIndex) : nullptr;
}

std::string TCable::GetEndModuleText(int moduleIndex) const { return EndModuleText(FindEndModule(moduleIndex)); }

std::string TCable::GetEndConnectorText(int moduleIndex, int connector, bool firstEnd, int cableType) const {
  return std::string(EndConnectorText(FindEndModule(moduleIndex), connector, firstEnd, cableType));
}

void TCable::DumpFields(TDumpContext& out, int level) const {
  TStrings& lines = out.Lines;
  // Each end is looked up once and the result serves both of its lines.
  const TModule* from = FindEndModule(ModuleFrom);
  const TModule* to = FindEndModule(ModuleTo);
  TLineBuilder(lines, level).Text("CableType     = '").Text(CableTypeName(CableType)).Text("'").Add();
  TLineBuilder(lines, level).Text("Color         = '").Text(CableColorName(Color)).Text("'").Add();
  AddEndLines(lines, level, true, ModuleFrom, ConnectorFrom, from, CableType);
  AddEndLines(lines, level, false, ModuleTo, ConnectorTo, to, CableType);
}

}  // namespace ps
