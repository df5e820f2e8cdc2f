#include "format/Patch.h"

#include "common/Errors.h"

namespace ps {
namespace {

// The bits at the end of the body that hold the CRC.
constexpr int32_t kCrcBits = 16;

// A new chunk object in the slot; an object from an earlier chunk of the same kind is discarded.
template <typename TChunk>
TChunk* Fill(std::unique_ptr<TChunk>& slot, TPatchData* owner) {
  slot = std::make_unique<TChunk>(owner);
  return slot.get();
}

// The slot of an area chunk by its Location: 0 FX, 1 VA; none for the other two values.
template <typename TChunk>
TChunk* FillArea(TBitCell location, std::unique_ptr<TChunk>& fx, std::unique_ptr<TChunk>& va, TPatchData* owner) {
  if (location > 1) return nullptr;
  return Fill(location == 0 ? fx : va, owner);
}

}  // namespace

template <typename Self, typename Visit>
void TPatch::VisitSlots(Self& self, Visit visit) {
  visit(self.PatchDescription);
  visit(self.ModuleListVA);
  visit(self.ModuleListFX);
  visit(self.Unknown1);
  visit(self.CableListVA);
  visit(self.CableListFX);
  visit(self.PatchSettings);
  visit(self.ModuleParametersVA);
  visit(self.ModuleParametersFX);
  visit(self.Unknown2);
  visit(self.KnobAssignments);
  visit(self.ControllerAssignments);
  for (auto& slot : self.Unknown3) visit(slot);
  visit(self.ModuleNamesVA);
  visit(self.ModuleNamesFX);
  visit(self.TextPad);
}

void TPatch::Clear() {
  VisitSlots(*this, [](auto& slot) { slot.reset(); });
}

TPatchChunk* TPatch::CreateChunk(const TBitHose& hose, int32_t position, uint8_t type) {
  // Only the four area chunks carry a Location, the first 2 bits of their data.
  auto location = [&] { return hose.GetBits(position + 24, 2); };
  switch (type) {
    case 0x21:
      return Fill(PatchDescription, this);
    case 0x4A: {
      TModuleList* list = FillArea(location(), ModuleListFX, ModuleListVA, this);
      if (list != nullptr) list->ModuleKnowledgeTable = ModuleKnowledgeTable;
      return list;
    }
    case 0x4D: {
      TBitCell area = location();
      if (area == 2) return Fill(PatchSettings, this);
      return FillArea(area, ModuleParametersFX, ModuleParametersVA, this);
    }
    case 0x52:
      return FillArea(location(), CableListFX, CableListVA, this);
    case 0x5A:
      return FillArea(location(), ModuleNamesFX, ModuleNamesVA, this);
    case 0x5B:
      for (auto& slot : Unknown3)
        if (!slot) return Fill(slot, this);
      return nullptr;
    case 0x60:
      return Fill(ControllerAssignments, this);
    case 0x62:
      return Fill(KnobAssignments, this);
    case 0x65:
      return Fill(Unknown2, this);
    case 0x69:
      return Fill(Unknown1, this);
    case 0x6F:
      return Fill(TextPad, this);
    default:
      return nullptr;
  }
}

bool TPatch::ReadFromHose(TBitHose& hose) {
  Clear();
  FStopReason = TDecodeStop::NotDecoded;
  if (!TAbstractPatch::ReadFromHose(hose)) return true;
  try {
    while (hose.ReadPosition < hose.Size() - kCrcBits) {
      int32_t position = hose.ReadPosition;
      uint8_t type = static_cast<uint8_t>(hose.GetBits(position, 8));
      uint16_t length = static_cast<uint16_t>(hose.GetBits(position + 8, 16));
      TPatchChunk* chunk = CreateChunk(hose, position, type);
      bool ok = false;
      if (chunk != nullptr) {
        chunk->TypeId = type;
        chunk->DataLength = length;
        ok = chunk->ReadFromHose(hose);
      }
      // The next chunk is found by the declared length, whatever the chunk read.
      hose.ReadPosition = position + 24 + 8 * int32_t(length);
      if (!ok) {
        FStopReason = chunk == nullptr ? TDecodeStop::UnknownChunk : TDecodeStop::ChunkFailed;
        return true;
      }
    }
    FStopReason = hose.ReadPosition == hose.Size() - kCrcBits ? TDecodeStop::ReachedCrc : TDecodeStop::PastEnd;
  } catch (const ERangeError&) {
    FStopReason = TDecodeStop::StreamError;
  }
  return true;
}

void TPatch::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TDumpContext out(lines, withBinary, withKnowledge);
  Dump(out, level);
}

void TPatch::DumpFields(TDumpContext& out, int level) const {
  TAbstractPatch::DumpFields(out, level);
  VisitSlots(*this, [&](const auto& slot) {
    if (slot) slot->Dump(out, level);
  });
}

TModule* TPatch::FindModule(int location, int moduleIndex) const {
  if (moduleIndex < 0 || moduleIndex > 255) return nullptr;
  const TModuleList* list = location == 0 ? ModuleListFX.get() : location == 1 ? ModuleListVA.get() : nullptr;
  return list != nullptr ? list->FindModule(static_cast<uint8_t>(moduleIndex)) : nullptr;
}

std::string_view TPatch::FindModuleName(int location, int moduleIndex) const {
  if (moduleIndex < 0 || moduleIndex > 255) throw ERangeError();
  const TModuleNames* names = location == 0 ? ModuleNamesFX.get() : location == 1 ? ModuleNamesVA.get() : nullptr;
  if (names == nullptr) return "module_name_not_found";
  return names->FindName(static_cast<uint8_t>(moduleIndex));
}

}  // namespace ps
