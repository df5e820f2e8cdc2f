#pragma once
// The chunks a patch takes, one row per kind: the row decides the object made for a chunk, the slot
// of the patch it is filed in, the title of its report and the key of its JSON member. A new kind
// of chunk is a row here and a class of its own.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ps {

class TPatch;
class TPatchChunk;

// The slots of a patch, in the order of its report; the VA slot of each pair comes first.
enum class TChunkSlot : uint8_t {
  PatchDescription,
  ModuleListVA,
  ModuleListFX,
  Unknown1,
  CableListVA,
  CableListFX,
  PatchSettings,
  ModuleParametersVA,
  ModuleParametersFX,
  Unknown2,
  KnobAssignments,
  ControllerAssignments,
  Unknown3First,
  Unknown3Second,
  Unknown3Third,
  ModuleNamesVA,
  ModuleNamesFX,
  TextPad,
  Count
};
constexpr int kChunkSlotCount = static_cast<int>(TChunkSlot::Count);

// What a chunk holds, which decides how every output takes it, each kind in its own way.
enum class TChunkKind : uint8_t {
  PatchDescription,
  ModuleList,
  CableList,
  ModuleParameters,
  ModuleNames,
  TextPad,
  PatchSettings,
  KnobAssignments,
  ControllerAssignments,
  CurrentNote,
  MorphAssignments,
  ParameterLabels,
};

struct TChunkRow {
  // The Location of a row whose type does not read one.
  static constexpr int8_t kAnyLocation = -1;

  uint8_t Type;
  // The Location, the first 2 bits of the data, that selects the row: 0 FX, 1 VA, 2 patch settings.
  int8_t Location;
  // The first slot; a row of several slots fills the first empty one.
  TChunkSlot Slot;
  uint8_t SlotCount;
  TChunkKind Kind;
  // The report's title of the chunk, its class name without the leading T.
  std::string_view Title;
  std::string_view JsonKey;
  // The key of the member with the chunk's fields read (a row of several slots: of all its chunks);
  // empty for a kind whose member under JsonKey holds them already. The member under JsonKey then
  // holds the chunk's bytes.
  std::string_view FieldsJsonKey;
  // What people call it ("knob assignments").
  std::string_view Caption;
  std::unique_ptr<TPatchChunk> (*Create)(TPatch& owner);

  // Whether the chunk belongs to one of the two areas, FX or VA.
  bool InArea() const { return Location == 0 || Location == 1; }
};

// Every row, in the order of the JSON document's members: the description, the chunks of the VA
// area and of the FX area, then the small chunks (each as its bytes).
std::span<const TChunkRow> ChunkTable();
// "knob assignments (0x62)", "chunk 0x69", with "first ", "second " ... for the chunk at place i of
// a row of several slots.
std::string ChunkCaption(const TChunkRow& row, int i = 0);
// Whether any row of the type is selected by its Location.
bool TypeReadsLocation(uint8_t type);
// The row of a chunk of the type with that Location (not looked at for a type without one); none
// for a chunk that has no slot in a patch.
const TChunkRow* FindChunkRow(uint8_t type, int location);
// The first row of the kind.
const TChunkRow& ChunkRowOf(TChunkKind kind);

}  // namespace ps
