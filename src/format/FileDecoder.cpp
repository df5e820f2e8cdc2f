/*
 * Turns one file after the other into a decoded result, reusing a single patch, loader and result
 * object. Decode empties the patch, loads into it, copies out its chunk list and end, and only
 * then decodes the slots from that body and list. The returned reference is to the same object
 * each time, so a call overwrites what the one before gave.
 */
#include "format/FileDecoder.h"

#include "common/Format.h"

namespace ps {

const TDecodeEnd& EffectiveEnd(const TDecodedFile& file, int& slot) {
  // Static because a reference to it is returned.
  static const TDecodeEnd kEverySlotComplete{TDecodeStop::ReachedCrc, -1, {}, 0};
  slot = -1;
  if (file.Performance == nullptr) return file.Result.End;
  for (int i = 0; i < TPerformance::kSlotCount; ++i)
    if (!file.Performance->Slots[i]->DecodeEnd().Complete()) {
      slot = i;
      return file.Performance->Slots[i]->DecodeEnd();
    }
  return kEverySlotComplete;
}

std::string StopNote(const TDecodedFile& file) {
  int slot;
  const TDecodeEnd& end = EffectiveEnd(file, slot);
  if (end.Complete()) return {};
  std::string note = end.Note();
  return slot < 0 ? note : Format("slot %s: ", std::string(1, TPerformance::SlotName(slot))) + note;
}

TFileDecoder::TFileDecoder(TPatch& patch, const TModuleKnowledgeTable* table) : FPatch(patch), FKnowledgeTable(table) {
  FPatch.ModuleKnowledgeTable = table;
}

const TDecodedFile& TFileDecoder::Decode(const TFileLocation& file, bool withSlots) {
  FFile.Path = file.Path;
  FFile.Patch = &FPatch;
  FFile.Performance = nullptr;
  // Nothing of the previous file may show in this one.
  FPatch.Reset();
  TDecodeResult& result = FFile.Result;
  FPatch.IgnoreCrc = FIgnoreCrc;
  result.Status = FPatch.LoadFromFile(FLoader, file, result.Reason);
  result.CrcIgnored = result && FPatch.CrcMismatch.has_value();
  // The loader can still hold bytes after a refusal, as when standard input reaches the limit, so
  // its length counts only when BytesRead agrees; otherwise the size is 0.
  result.FileSize = result.BytesRead() ? FLoader.Bytes().size() : 0;
  result.LayoutNote.clear();
  if (!result) {
    // The result lives on between calls, so a failed load has to drop the chunks and the end of
    // the file before it.
    result.Chunks.clear();
    result.End = TDecodeEnd{};
    return FFile;
  }
  result.Chunks = FPatch.Chunks();
  result.End = FPatch.DecodeEnd();
  if (withSlots && TPerformance::IsCandidate(FPatch)) DecodeSlots();
  return FFile;
}

const TDecodedFile& TFileDecoder::DecodeEntry(const TBatchFile& entry, bool withSlots) {
  if (entry.Error.empty()) return Decode(entry.Location(), withSlots);
  return Fail(entry.Path, TLoadStatus::Unreadable, entry.Error);
}

const TDecodedFile& TFileDecoder::Fail(std::string_view path, TLoadStatus status, std::string reason) {
  FFile.Path = path;
  FFile.Patch = nullptr;
  FFile.Performance = nullptr;
  FFile.Result = TDecodeResult{};
  FFile.Result.Status = status;
  FFile.Result.Reason = std::move(reason);
  return FFile;
}

void TFileDecoder::DecodeSlots() {
  // Built for the first candidate and then kept, so a run that meets none never makes one.
  if (!FPerformance) FPerformance = std::make_unique<TPerformance>(FPatch, FKnowledgeTable);
  if (FPerformance->Decode(FPatch.Body, FFile.Result.Chunks))
    FFile.Performance = FPerformance.get();
  else
    FFile.Result.LayoutNote = FPerformance->LayoutNote;
}

}  // namespace ps
