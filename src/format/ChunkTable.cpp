/*
 * Holds the fixed table that ties a chunk's type and Location to its slot, names and factory, with
 * the searches over it. A lookup goes through the rows in order and gives the first match, so row
 * order matters wherever a type or a kind has several rows. The results point into the constant
 * table, so callers neither free them nor see them change.
 */
#include "format/ChunkTable.h"

#include <array>

#include "common/Errors.h"
#include "common/Format.h"
#include "format/Patch.h"

namespace ps {
namespace {

// One instance per chunk class, so that a row can hold its factory as a plain function pointer;
// the patch becomes the chunk's owner.
template <typename TChunk>
std::unique_ptr<TPatchChunk> Make(TPatch& owner) {
  return std::make_unique<TChunk>(&owner);
}

// A module list knows its modules through the patch's knowledge.
std::unique_ptr<TPatchChunk> MakeModuleList(TPatch& owner) {
  // Built as the concrete type, since the knowledge table is set on the list before it is returned
  // as a plain chunk.
  auto list = std::make_unique<TModuleList>(&owner);
  list->ModuleKnowledgeTable = owner.ModuleKnowledgeTable;
  return list;
}

using S = TChunkSlot;
using K = TChunkKind;
constexpr int8_t kAny = TChunkRow::kAnyLocation;

// The array size has to follow the number of rows: too small does not compile, too large leaves
// zeroed rows with a null Create. The last row takes three slots from Unknown3First on, which
// relies on those three being neighbours in TChunkSlot.
const std::array<TChunkRow, 16> kRows = {{
    {0x21, kAny, S::PatchDescription, 1, K::PatchDescription, "PatchDescription", "description", "",
     "patch description", Make<TPatchDescription>},
    {0x4A, 1, S::ModuleListVA, 1, K::ModuleList, "ModuleList", "moduleList", "", "module list", MakeModuleList},
    {0x52, 1, S::CableListVA, 1, K::CableList, "CableList", "cableList", "", "cable list", Make<TCableList>},
    {0x4D, 1, S::ModuleParametersVA, 1, K::ModuleParameters, "ModuleParameters", "moduleParameters", "",
     "parameter values", Make<TModuleParameters>},
    {0x5A, 1, S::ModuleNamesVA, 1, K::ModuleNames, "ModuleNames", "moduleNames", "", "module names",
     Make<TModuleNames>},
    {0x4A, 0, S::ModuleListFX, 1, K::ModuleList, "ModuleList", "moduleList", "", "module list", MakeModuleList},
    {0x52, 0, S::CableListFX, 1, K::CableList, "CableList", "cableList", "", "cable list", Make<TCableList>},
    {0x4D, 0, S::ModuleParametersFX, 1, K::ModuleParameters, "ModuleParameters", "moduleParameters", "",
     "parameter values", Make<TModuleParameters>},
    {0x5A, 0, S::ModuleNamesFX, 1, K::ModuleNames, "ModuleNames", "moduleNames", "", "module names",
     Make<TModuleNames>},
    {0x4D, 2, S::PatchSettings, 1, K::PatchSettings, "PatchSettings", "patchSettings", "settings", "patch settings",
     Make<TPatchSettings>},
    {0x62, kAny, S::KnobAssignments, 1, K::KnobAssignments, "KnobAssignments", "knobAssignments", "knobs",
     "knob assignments", Make<TKnobAssignments>},
    {0x60, kAny, S::ControllerAssignments, 1, K::ControllerAssignments, "ControllerAssignments",
     "controllerAssignments", "controllers", "controller assignments", Make<TControllerAssignments>},
    {0x6F, kAny, S::TextPad, 1, K::TextPad, "TextPad", "textPad", "", "notes", Make<TTextPad>},
    {0x69, kAny, S::Unknown1, 1, K::CurrentNote, "Unknown1", "unknown1", "currentNote", "current note",
     Make<TUnknown1>},
    {0x65, kAny, S::Unknown2, 1, K::MorphAssignments, "Unknown2", "unknown2", "morphs", "morph assignments",
     Make<TUnknown2>},
    {0x5B, kAny, S::Unknown3First, 3, K::ParameterLabels, "Unknown3", "unknown3", "labels", "parameter labels",
     Make<TUnknown3>},
}};

}  // namespace

std::span<const TChunkRow> ChunkTable() { return kRows; }

std::string ChunkCaption(const TChunkRow& row, int i) {
  static constexpr const char* kPlaces[] = {"first ", "second ", "third "};
  // A place outside 0..2, or a row of one slot, gets no prefix. For the 0x5B row, i = 1 gives
  // "second parameter labels (0x5b)".
  std::string place = row.SlotCount > 1 && i >= 0 && i < 3 ? kPlaces[i] : "";
  return place + std::string(row.Caption) + Format(" (0x%.2x)", row.Type);
}

// True for 0x4A, 0x52, 0x4D and 0x5A. A type without a row gives false, the same as one whose row
// takes any Location.
bool TypeReadsLocation(uint8_t type) {
  for (const TChunkRow& row : kRows)
    if (row.Type == type && row.Location != kAny) return true;
  return false;
}

const TChunkRow* FindChunkRow(uint8_t type, int location) {
  // Type 0x4D shows why both are compared: Location 0 or 1 finds parameter values, 2 finds the
  // patch settings. Type 0x52 with Location 2 finds nothing.
  for (const TChunkRow& row : kRows)
    if (row.Type == type && (row.Location == kAny || row.Location == location)) return &row;
  return nullptr;
}

const TChunkRow& ChunkRowOf(TChunkKind kind) {
  // For the kinds with a row per area this gives the VA row, which stands first in the table.
  for (const TChunkRow& row : kRows)
    if (row.Kind == kind) return row;
  throw EAssertionFailed("no chunk row of the kind");
}

}  // namespace ps
