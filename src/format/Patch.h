#pragma once
// The whole decoded patch or performance file: the chunk loop that files every chunk in its slot,
// the report in slot order, and the two look-ups its data objects ask through their owner chain.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "format/AbstractPatch.h"
#include "format/CableList.h"
#include "format/ChunkTable.h"
#include "format/ChunkWalk.h"
#include "format/DecodeResult.h"
#include "format/ModuleList.h"
#include "format/ModuleNames.h"
#include "format/ModuleParameters.h"
#include "format/PatchArea.h"
#include "format/PatchDescription.h"
#include "format/SmallChunks.h"

namespace ps {

class TModuleKnowledgeTable;

class TPatch : public TAbstractPatch {
public:
  TPatch() : TAbstractPatch(nullptr) {}
  ~TPatch() override { Clear(); }

  // Releases every chunk in slot order and empties the slots.
  void Clear();
  // Back to the state of a new patch: no chunks, no header lines, no body, version and patch type 0.
  void Reset();
  // The chunk loop: walks the body's chunks and decodes them up to the CRC or the first one it
  // cannot take; always true.
  bool ReadFromHose(TBitHose& hose) override;
  // The chunk loop over the chunks first .. last - 1 of a body walked before, complete when it
  // reaches end. The hose holds each chunk shift bits before the position the walk found it at: a
  // slot of a performance is decoded from a copy of its run, as a patch file of its own.
  void DecodeChunks(TBitHose& hose, std::span<const TChunkSpan> chunks, size_t first, size_t last, int32_t end,
                    int32_t shift = 0);
  // The container's three lines, then every filled slot in slot order.
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TPatch"; }

  const TModule* FindModule(int location, int moduleIndex) const override;
  std::string_view FindModuleName(int location, int moduleIndex) const override;

  // The chunks of the body that ReadFromHose walked, and where the chunk loop ended.
  const std::vector<TChunkSpan>& Chunks() const { return FChunks; }
  const TDecodeEnd& DecodeEnd() const { return FEnd; }

  // The chunks of one area: 0 FX, 1 VA; an area without chunks for another location.
  TPatchArea Area(int location) const;

  // The chunk in a slot, or none.
  const TPatchChunk* Slot(TChunkSlot slot) const { return FSlots[static_cast<size_t>(slot)].get(); }
  // Whether what the slot holds is known: a chunk read to its end, or no chunk where the decoding
  // reached the CRC. After an early stop an empty slot may stand for a chunk never reached, and
  // the chunk the decoding stopped at is cut short.
  bool SlotKnown(TChunkSlot slot) const {
    if (static_cast<int>(slot) == FStopSlot) return false;
    return FSlots[static_cast<size_t>(slot)] != nullptr || FEnd.Complete();
  }
  const TPatchDescription* PatchDescription() const { return SlotAs<TPatchDescription>(TChunkSlot::PatchDescription); }
  const TModuleList* ModuleListVA() const { return SlotAs<TModuleList>(TChunkSlot::ModuleListVA); }
  const TModuleList* ModuleListFX() const { return SlotAs<TModuleList>(TChunkSlot::ModuleListFX); }
  const TUnknown1* Unknown1() const { return SlotAs<TUnknown1>(TChunkSlot::Unknown1); }
  const TCableList* CableListVA() const { return SlotAs<TCableList>(TChunkSlot::CableListVA); }
  const TCableList* CableListFX() const { return SlotAs<TCableList>(TChunkSlot::CableListFX); }
  const TPatchSettings* PatchSettings() const { return SlotAs<TPatchSettings>(TChunkSlot::PatchSettings); }
  const TModuleParameters* ModuleParametersVA() const { return SlotAs<TModuleParameters>(TChunkSlot::ModuleParametersVA); }
  const TModuleParameters* ModuleParametersFX() const { return SlotAs<TModuleParameters>(TChunkSlot::ModuleParametersFX); }
  const TUnknown2* Unknown2() const { return SlotAs<TUnknown2>(TChunkSlot::Unknown2); }
  const TKnobAssignments* KnobAssignments() const { return SlotAs<TKnobAssignments>(TChunkSlot::KnobAssignments); }
  const TControllerAssignments* ControllerAssignments() const {
    return SlotAs<TControllerAssignments>(TChunkSlot::ControllerAssignments);
  }
  // The first, second and third 0x5B chunk (i 0 to 2).
  const TUnknown3* Unknown3(int i) const {
    return SlotAs<TUnknown3>(static_cast<TChunkSlot>(static_cast<int>(TChunkSlot::Unknown3First) + i));
  }
  // The parameter labels of a location (0 FX, 1 VA, 2 the patch settings): the first 0x5B chunk
  // that names it, or none.
  const TUnknown3* ParameterLabels(int location) const;
  const TModuleNames* ModuleNamesVA() const { return SlotAs<TModuleNames>(TChunkSlot::ModuleNamesVA); }
  const TModuleNames* ModuleNamesFX() const { return SlotAs<TModuleNames>(TChunkSlot::ModuleNamesFX); }
  const TTextPad* TextPad() const { return SlotAs<TTextPad>(TChunkSlot::TextPad); }

  // Set before loading; handed to every module list. Not owned.
  const TModuleKnowledgeTable* ModuleKnowledgeTable = nullptr;

private:
  // The chunk table files only chunks of the slot's class in a slot.
  template <typename TChunk>
  const TChunk* SlotAs(TChunkSlot slot) const {
    return static_cast<const TChunk*>(Slot(slot));
  }
  // Creates the chunk object for the chunk and files it in its slot; none when the chunk has no
  // slot. Raises ERangeError where the chunk's Location is not stored.
  TPatchChunk* CreateChunk(const TBitHose& hose, const TChunkSpan& chunk);
  // The slot that holds the chunk, or -1.
  int SlotOf(const TPatchChunk* chunk) const;

  std::array<std::unique_ptr<TPatchChunk>, kChunkSlotCount> FSlots;
  std::vector<TChunkSpan> FChunks;
  TDecodeEnd FEnd;
  // The slot of the chunk whose reading stopped the decoding, or -1.
  int FStopSlot = -1;
};

}  // namespace ps
