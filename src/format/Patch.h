#pragma once
// The whole decoded patch or performance file: the chunk loop that files every chunk in its slot,
// the report in slot order, and the two look-ups its data objects ask through their owner chain.
#include <array>
#include <memory>

#include "format/AbstractPatch.h"
#include "format/CableList.h"
#include "format/ModuleList.h"
#include "format/ModuleNames.h"
#include "format/ModuleParameters.h"
#include "format/PatchDescription.h"
#include "format/SmallChunks.h"

namespace ps {

class TModuleKnowledgeTable;

// Why the chunk loop ended.
enum class TDecodeStop {
  NotDecoded,    // no chunk loop ran: no load yet, or the version and patch type could not be read
  ReachedCrc,    // every chunk up to the CRC was decoded
  UnknownChunk,  // a type byte, a Location or a fourth 0x5B chunk without a slot
  ChunkFailed,   // a chunk's read returned false
  StreamError,   // a peek ran past the stored body
  PastEnd,       // the last chunk's declared length ran past the CRC
};

class TPatch : public TAbstractPatch {
public:
  TPatch() : TAbstractPatch(nullptr) {}
  ~TPatch() override { Clear(); }

  // Releases every chunk in slot order and empties the slots.
  void Clear();
  // The chunk loop: decodes up to the CRC or the first chunk it cannot take; always true.
  bool ReadFromHose(TBitHose& hose) override;
  // Empties lines, then writes the framed report titled "Patch".
  void Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const;
  using TAbstractPatch::Dump;
  // The container's three lines, then every filled slot in slot order.
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TPatch"; }

  TModule* FindModule(int location, int moduleIndex) const override;
  std::string_view FindModuleName(int location, int moduleIndex) const override;

  TDecodeStop StopReason() const { return FStopReason; }
  bool DecodedToEnd() const { return FStopReason == TDecodeStop::ReachedCrc; }

  // Set before loading; handed to every module list. Not owned.
  const TModuleKnowledgeTable* ModuleKnowledgeTable = nullptr;

  // The slots, in report order; the VA slot of each pair comes first.
  std::unique_ptr<TPatchDescription> PatchDescription;
  std::unique_ptr<TModuleList> ModuleListVA;
  std::unique_ptr<TModuleList> ModuleListFX;
  std::unique_ptr<TUnknown1> Unknown1;
  std::unique_ptr<TCableList> CableListVA;
  std::unique_ptr<TCableList> CableListFX;
  std::unique_ptr<TPatchSettings> PatchSettings;
  std::unique_ptr<TModuleParameters> ModuleParametersVA;
  std::unique_ptr<TModuleParameters> ModuleParametersFX;
  std::unique_ptr<TUnknown2> Unknown2;
  std::unique_ptr<TKnobAssignments> KnobAssignments;
  std::unique_ptr<TControllerAssignments> ControllerAssignments;
  std::array<std::unique_ptr<TUnknown3>, 3> Unknown3;
  std::unique_ptr<TModuleNames> ModuleNamesVA;
  std::unique_ptr<TModuleNames> ModuleNamesFX;
  std::unique_ptr<TTextPad> TextPad;

private:
  // Creates the chunk object for the chunk at position and files it in its slot; none when the
  // chunk has no slot.
  TPatchChunk* CreateChunk(const TBitHose& hose, int32_t position, uint8_t type);
  // Calls visit with every slot, filled or not, in slot order.
  template <typename Self, typename Visit>
  static void VisitSlots(Self& self, Visit visit);

  TDecodeStop FStopReason = TDecodeStop::NotDecoded;
};

}  // namespace ps
