#include "format/Performance.h"

#include "format/BatchFiles.h"
#include "format/ChunkWalk.h"

namespace ps {
namespace {

constexpr uint8_t kPatchDescriptionType = 0x21;
constexpr uint8_t kTextPadType = 0x6F;

void ReadRawChunk(TPatchChunk& chunk, TBitHose& hose, int32_t start) {
  chunk.TypeId = static_cast<uint8_t>(hose.GetBits(start, 8));
  chunk.DataLength = static_cast<uint16_t>(hose.GetBits(start + 8, 16));
  hose.ReadPosition = start;
  chunk.ReadFromHose(hose);
}

}  // namespace

bool TPerformance::IsCandidate(const TAbstractPatch& file) {
  const TBitHose& body = file.Body;
  bool settingsFirst = body.Size() >= kBodyHeadBits + 8 && body.GetBits(kBodyHeadBits, 8) == kSettingsType;
  return file.PatchType == 1 || settingsFirst || IsPerformanceFileName(file.PatchName);
}

bool TPerformance::FindLayout(const TBitHose& hose, TLayout& layout) {
  auto differs = [this](std::string note) {
    LayoutNote = std::move(note);
    return false;
  };
  std::vector<TChunkSpan> chunks = WalkChunks(hose, hose.ReadPosition);
  for (const TChunkSpan& chunk : chunks)
    if (chunk.End() > hose.Size() - kBodyCrcBits)
      return differs(Format("chunk $%.2x at byte %d runs past the end of the body", chunk.Type, chunk.Position / 8));
  size_t i = 0, count = chunks.size();
  if (count == 0 || chunks[0].Type != kSettingsType)
    return differs("the first chunk is not the performance settings chunk $11");
  layout.SettingsChunk = {chunks[0].Position, chunks[0].End()};
  ++i;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (i >= count || chunks[i].Type != kPatchDescriptionType)
      return differs(Format("slot %s does not start with a patch description chunk $21", std::string(1, SlotName(slot))));
    int32_t start = chunks[i].Position;
    for (++i; i < count && chunks[i].Type != kTextPadType; ++i) {
      uint8_t type = chunks[i].Type;
      if (type == kSettingsType || type == kGlobalKnobsType || type == kPatchDescriptionType) break;
    }
    if (i >= count || chunks[i].Type != kTextPadType)
      return differs(Format("slot %s does not end with a text pad chunk $6F", std::string(1, SlotName(slot))));
    layout.SlotRuns[slot] = {start, chunks[i].End()};
    ++i;
  }
  if (i >= count || chunks[i].Type != kGlobalKnobsType)
    return differs("the four slots are not followed by the global knob assignments chunk $5F");
  layout.GlobalKnobsChunk = {chunks[i].Position, chunks[i].End()};
  ++i;
  if (i != count) return differs(Format("%d chunks follow the global knob assignments chunk $5F", count - i));
  return true;
}

bool TPerformance::ReadFromHose(TBitHose& hose) {
  LayoutNote.clear();
  Settings.reset();
  for (auto& slot : Slots) slot.reset();
  GlobalKnobAssignments.reset();
  TLayout layout;
  if (!FindLayout(hose, layout)) return false;

  Settings = std::make_unique<TPerformanceSettings>(this);
  ReadRawChunk(*Settings, hose, layout.SettingsChunk.Start);
  for (int slot = 0; slot < kSlotCount; ++slot) ReadSlot(slot, hose, layout.SlotRuns[slot]);
  GlobalKnobAssignments = std::make_unique<TGlobalKnobAssignments>(this);
  ReadRawChunk(*GlobalKnobAssignments, hose, layout.GlobalKnobsChunk.Start);
  hose.ReadPosition = layout.GlobalKnobsChunk.End;
  return true;
}

void TPerformance::ReadSlot(int slot, const TBitHose& hose, const TRun& run) {
  auto patch = std::make_unique<TPatch>();
  patch->ModuleKnowledgeTable = FKnowledgeTable;
  patch->PatchName = FFile.PatchName;
  // The slot's body as a patch file would hold it: the file's version, patch type 0, the run's
  // chunks and room for a CRC, which the chunk loop does not read. The two bytes before the run
  // are copied along and then overwritten, so the whole copy goes word by word.
  int32_t bits = run.End - run.Start;
  TBitHose& body = patch->Body;
  body.CopyBitsFrom(&hose, run.Start - kBodyHeadBits, kBodyHeadBits + bits);
  body.SetBits(0, 8, FFile.Version);
  body.SetBits(8, 8, 0);
  body.SetSize(kBodyHeadBits + bits + kBodyCrcBits);
  body.Reset();
  patch->ReadFromHose(body);
  SlotStart[slot] = run.Start;
  Slots[slot] = std::move(patch);
}

void TPerformance::Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const {
  lines.clear();
  TDumpContext out(lines, withBinary, withKnowledge);
  Dump(out, level);
}

void TPerformance::DumpFields(TDumpContext& out, int level) const {
  FFile.TAbstractPatch::DumpFields(out, level);
  // The two chunks of the performance itself are shown raw whatever the options.
  TDumpContext raw(out.Lines, true, out.WithKnowledge);
  if (Settings) Settings->Dump(raw, level);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!Slots[slot]) continue;
    std::string title = Format("Slot %s", std::string(1, SlotName(slot)));
    AddIndented(out.Lines, level, "%s", title);
    AddIndented(out.Lines, level, "[");
    Slots[slot]->Dump(out, level + 1);
    AddIndented(out.Lines, level, "] // %s", title);
  }
  if (GlobalKnobAssignments) GlobalKnobAssignments->Dump(raw, level);
}

}  // namespace ps
