/*
 * Splits a performance body into its settings, four slots and global knob assignments, and decodes
 * each slot as a separate patch. ReadFromHose walks the chunks and calls Decode, which first has
 * FindLayout check the whole chunk order and note the index range of each part. Only when that
 * succeeds are objects made, so the decoding steps rely on the ranges and bounds checked there.
 * DumpFields then reports whichever parts exist.
 */
#include "format/Performance.h"

#include "format/BatchFiles.h"
#include "format/ChunkWalk.h"

namespace ps {
namespace {

constexpr uint8_t kPatchDescriptionType = 0x21;
constexpr uint8_t kTextPadType = 0x6F;

// A chunk kept raw: its header from the walk, its bits from the body.
void ReadRawChunk(TPatchChunk& chunk, TBitHose& body, const TChunkSpan& span) {
  // Both fields must be set before the read, because TPatchChunk::ReadFromHose compares the header
  // with them and takes the copy's length from DataLength.
  chunk.TypeId = span.Type;
  chunk.DataLength = span.Length;
  body.ReadPosition = span.Position;
  chunk.ReadFromHose(body);
}

}  // namespace

bool TPerformance::IsCandidate(const TAbstractPatch& file) {
  const TBitHose& body = file.Body;
  // The size test comes first so that a body too short to hold a chunk type is not read past its
  // end.
  bool settingsFirst = body.Size() >= kBodyHeadBits + 8 && body.GetBits(kBodyHeadBits, 8) == kSettingsType;
  return file.PatchType == 1 || settingsFirst || IsPerformanceFileName(file.PatchName);
}

bool TPerformance::FindLayout(const TBitHose& body, std::span<const TChunkSpan> chunks, TLayout& layout) {
  auto differs = [this](std::string note) {
    LayoutNote = std::move(note);
    return false;
  };
  // The bits kept for the CRC at the end of the body do not count as chunk space. Checking this
  // first lets the later copies trust each chunk's End().
  for (const TChunkSpan& chunk : chunks)
    if (chunk.End() > body.Size() - kBodyCrcBits)
      return differs(Format("chunk $%.2x at byte %d runs past the end of the body", chunk.Type, chunk.Position / 8));
  // With the types 11, 21 6F, 21 6F, 21 6F, 21 6F, 5F the slots start at 1, 3, 5 and 7 and end at
  // 3, 5, 7 and 9. The global knobs are then chunk 9, and i ends at the count of 10.
  size_t i = 0, count = chunks.size();
  if (count == 0 || chunks[0].Type != kSettingsType)
    return differs("the first chunk is not the performance settings chunk $11");
  ++i;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (i >= count || chunks[i].Type != kPatchDescriptionType)
      return differs(Format("slot %s does not start with a patch description chunk $21", std::string(1, SlotName(slot))));
    layout.SlotFirst[slot] = i;
    for (++i; i < count && chunks[i].Type != kTextPadType; ++i) {
      uint8_t type = chunks[i].Type;
      // These types cannot lie inside a slot. Stopping at them blames a missing text pad on this
      // slot instead of running on to the pad of the next one.
      if (type == kSettingsType || type == kGlobalKnobsType || type == kPatchDescriptionType) break;
    }
    if (i >= count || chunks[i].Type != kTextPadType)
      return differs(Format("slot %s does not end with a text pad chunk $6F", std::string(1, SlotName(slot))));
    layout.SlotEnd[slot] = ++i;
  }
  if (i >= count || chunks[i].Type != kGlobalKnobsType)
    return differs("the four slots are not followed by the global knob assignments chunk $5F");
  layout.GlobalKnobs = i++;
  if (i != count) return differs(Format("%d chunks follow the global knob assignments chunk $5F", count - i));
  return true;
}

bool TPerformance::ReadFromHose(TBitHose& hose) {
  std::vector<TChunkSpan> chunks;
  WalkChunks(hose, hose.ReadPosition, chunks);
  return Decode(hose, chunks);
}

bool TPerformance::Decode(TBitHose& body, std::span<const TChunkSpan> chunks) {
  // Everything from an earlier decode goes first, so a false result leaves no old parts beside the
  // new note.
  LayoutNote.clear();
  Settings.reset();
  for (auto& slot : Slots) slot.reset();
  GlobalKnobAssignments.reset();
  TLayout layout;
  if (!FindLayout(body, chunks, layout)) return false;

  Settings = std::make_unique<TPerformanceSettings>(this);
  ReadRawChunk(*Settings, body, chunks[0]);
  for (int slot = 0; slot < kSlotCount; ++slot) DecodeSlot(slot, body, chunks, layout);
  GlobalKnobAssignments = std::make_unique<TGlobalKnobAssignments>(this);
  ReadRawChunk(*GlobalKnobAssignments, body, chunks[layout.GlobalKnobs]);
  // Set from the walked chunk list, so the caller goes on right after the last chunk wherever the
  // raw read left the position.
  body.ReadPosition = chunks[layout.GlobalKnobs].End();
  return true;
}

void TPerformance::DecodeSlot(int slot, const TBitHose& body, std::span<const TChunkSpan> chunks,
                              const TLayout& layout) {
  auto patch = std::make_unique<TPatch>();
  patch->ModuleKnowledgeTable = FKnowledgeTable;
  patch->PatchName = FFile.PatchName;
  patch->Version = FFile.Version;
  patch->PatchType = 0;
  // The slot's body as a patch file would hold it, so that no read reaches beyond the run: the
  // file's version, patch type 0, the run's chunks and room for a CRC. The two bytes before the
  // run are copied along and then overwritten, so the whole copy goes word by word.
  size_t first = layout.SlotFirst[slot], end = layout.SlotEnd[slot];
  // A run from bit 800 to bit 4800 has 4000 bits. The copy then starts at bit 784 and takes 4016,
  // so the run begins at bit 16, behind the version and type bytes.
  int32_t start = chunks[first].Position, bits = chunks[end - 1].End() - start;
  TBitHose& copy = patch->Body;
  copy.CopyBitsFrom(&body, start - kBodyHeadBits, kBodyHeadBits + bits);
  copy.SetBits(0, 8, FFile.Version);
  copy.SetBits(8, 8, 0);
  copy.SetSize(kBodyHeadBits + bits + kBodyCrcBits);
  copy.ReadPosition = kBodyHeadBits;
  // The chunk positions still count from the file's body. The last argument is the distance to the
  // copy: 800 - 784 = 16 in the example above.
  patch->DecodeChunks(copy, chunks, first, end, chunks[end - 1].End(), start - kBodyHeadBits);
  // Stored only after decoding, so an exception leaves the slot empty.
  Slots[slot] = std::move(patch);
}

void TPerformance::DumpFields(TDumpContext& out, int level) const {
  // The qualified name bypasses virtual dispatch: the container lines are wanted here, not the
  // fields a derived patch would add.
  FFile.TAbstractPatch::DumpFields(out, level);
  // The two chunks of the performance itself are shown raw whatever the options.
  TDumpContext raw(out.Lines, true, out.WithKnowledge);
  if (Settings) Settings->Dump(raw, level);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    // After a Decode that returned false the slots are empty, and the report holds the container
    // lines alone.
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
