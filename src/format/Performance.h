#pragma once
// A performance file in full. Its body holds the performance settings chunk 0x11, then four slots,
// each a run of patch chunks from a patch description chunk 0x21 to a text pad chunk 0x6F, then the
// global knob assignments chunk 0x5F. The patch's chunk loop stops at the settings chunk, which no
// patch slot takes, so the info dump of a performance shows only its container lines; this class
// decodes each slot's run as a patch of its own and keeps the two outer chunks, which it reports
// raw.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "format/KnobAssignments.h"
#include "format/Patch.h"
#include "format/PerformanceSettings.h"

namespace ps {

class TPerformance : public TPatchData {
public:
  static constexpr int kSlotCount = 4;
  static constexpr uint8_t kSettingsType = 0x11;
  static constexpr uint8_t kGlobalKnobsType = 0x5F;

  // file: the loaded file; its container lines head the report and its name and version go to the
  // slots. Both are borrowed and must outlive the performance.
  TPerformance(const TAbstractPatch& file, const TModuleKnowledgeTable* knowledgeTable)
      : TPatchData(nullptr), FFile(file), FKnowledgeTable(knowledgeTable) {}

  // Whether the file claims to be a performance: its patch type, its first chunk or its name.
  static bool IsCandidate(const TAbstractPatch& file);

  // Decodes the body by its chunks, the file's chunk list: false when they are not in the layout
  // of a performance; LayoutNote then tells how they differ and nothing is decoded. Each slot is a
  // patch of its own, decoded from its run of the file's chunks.
  bool Decode(TBitHose& body, std::span<const TChunkSpan> chunks);
  // The same with the chunks found from the hose's read position on.
  bool ReadFromHose(TBitHose& hose) override;
  // The file's container lines, the settings raw, "Slot A" to "Slot D" each framing the report of
  // its patch, and the global knob assignments raw.
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TPerformance"; }

  static char SlotName(int slot) { return static_cast<char>('A' + slot); }

  std::unique_ptr<TPerformanceSettings> Settings;
  std::array<std::unique_ptr<TPatch>, kSlotCount> Slots;
  std::unique_ptr<TGlobalKnobAssignments> GlobalKnobAssignments;
  std::string LayoutNote;

private:
  // The chunks of each part, by their index in the file's chunk list.
  struct TLayout {
    std::array<size_t, kSlotCount> SlotFirst{};
    std::array<size_t, kSlotCount> SlotEnd{};  // one past the slot's text pad
    size_t GlobalKnobs = 0;
  };

  // The parts of the layout; false with LayoutNote set when the chunks differ.
  bool FindLayout(const TBitHose& body, std::span<const TChunkSpan> chunks, TLayout& layout);
  void DecodeSlot(int slot, const TBitHose& body, std::span<const TChunkSpan> chunks, const TLayout& layout);

  const TAbstractPatch& FFile;
  const TModuleKnowledgeTable* FKnowledgeTable;
};

}  // namespace ps
