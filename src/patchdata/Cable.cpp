/*
 * Reads one cable record from the bit stream and reports it with the modules and connectors at its
 * two ends. The record stores module indexes only, so the report finds the modules through the
 * owning cable list. An end that can't be found is shown as a fixed text, and the numbers are
 * still printed.
 */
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
  // With cableType 1 the first end gives false and the second true; with cableType 0 both ends
  // count as inputs.
  bool isInput = !(firstEnd && cableType == 1);
  return module->GetConnectorName(connector, isInput);
}

}  // namespace

namespace {

// The sum of the fields below: 3 + 8 + 6 + 1 + 8 + 6. It must change together with them, since it
// decides whether the fast path may run.
constexpr int64_t kCableBits = 32;

// One template serves both the cursor and the hose, so the two paths can't differ in field order
// or width.
template <typename TSource>
void ReadCableFields(TCable& cable, TSource& source) {
  cable.Color = source.template Take<3>();
  cable.ModuleFrom = source.template Take<8>();
  cable.ConnectorFrom = source.template Take<6>();
  cable.CableType = source.template Take<1>();
  cable.ModuleTo = source.template Take<8>();
  cable.ConnectorTo = source.template Take<6>();
}

}  // namespace

bool TCable::ReadFromHose(TBitHose& hose) {
  if (hose.Holds(kCableBits)) {
    TBitCursor cursor = hose.CursorAtReadPosition();
    ReadCableFields(*this, cursor);
    // The cursor moves on its own, so the hose has to be set behind the cable; otherwise the next
    // read would start at this cable again.
    hose.ReadPosition = static_cast<int32_t>(cursor.Position());
    return true;
  }
  // A cut cable keeps the fields read before the end.
  try {
    ReadCableFields(*this, hose);
    return true;
  } catch (const ERangeError&) {
    // The exception stops at this point and becomes false, so the caller learns of the cut without
    // losing the partial record.
    return false;
  }
}

TModule* TCable::FindEndModule(int moduleIndex) const {
  // An owner of another class, or none, gives null here and ends as the no-info text.
  const auto* list = dynamic_cast<const TCableList*>(Owner);
  return list != nullptr ? list->FindModule(list->Location, moduleIndex) : nullptr;
}

std::string TCable::GetEndModuleText(int moduleIndex) const { return EndModuleText(FindEndModule(moduleIndex)); }

std::string TCable::GetEndConnectorText(int moduleIndex, int connector, bool firstEnd, int cableType) const {
  return EndConnectorText(FindEndModule(moduleIndex), connector, firstEnd, cableType);
}

void TCable::DumpFields(TStrings& lines, int level, bool, bool) const {
  // Each end is looked up once and serves both its module line and its connector line.
  const TModule* from = FindEndModule(ModuleFrom);
  const TModule* to = FindEndModule(ModuleTo);
  lines.push_back(IndentFormat(level, "CableType     = '%s'", CableTypeName(CableType)));
  lines.push_back(IndentFormat(level, "Color         = '%s'", CableColorName(Color)));
  lines.push_back(IndentFormat(level, "ModuleFrom    = %3d    // %s", ModuleFrom, EndModuleText(from)));
  lines.push_back(IndentFormat(level, "ConnectorFrom = %3d    // %s", ConnectorFrom,
                               EndConnectorText(from, ConnectorFrom, true, CableType)));
  lines.push_back(IndentFormat(level, "ModuleTo      = %3d    // %s", ModuleTo, EndModuleText(to)));
  lines.push_back(IndentFormat(level, "ConnectorTo   = %3d    // %s", ConnectorTo,
                               EndConnectorText(to, ConnectorTo, false, CableType)));
}

}  // namespace ps
