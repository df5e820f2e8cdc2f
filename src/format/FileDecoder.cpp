#include "format/FileDecoder.h"

#include "format/ChunkWalk.h"

namespace ps {

const char* DecodeStopName(TDecodeStop stop) {
  switch (stop) {
    case TDecodeStop::NotDecoded: return "notDecoded";
    case TDecodeStop::ReachedCrc: return "reachedCrc";
    case TDecodeStop::UnknownChunk: return "unknownChunk";
    case TDecodeStop::ChunkFailed: return "chunkFailed";
    case TDecodeStop::StreamError: return "streamError";
    case TDecodeStop::PastEnd: return "pastEnd";
  }
  return "unknown";
}

const char* DecodeStopText(TDecodeStop stop) {
  switch (stop) {
    case TDecodeStop::NotDecoded: return "no version and patch type";
    case TDecodeStop::ReachedCrc: return "reached the CRC";
    case TDecodeStop::UnknownChunk: return "chunk without a slot";
    case TDecodeStop::ChunkFailed: return "chunk not readable";
    case TDecodeStop::StreamError: return "chunk header past the end";
    case TDecodeStop::PastEnd: return "chunk running past the CRC";
  }
  return "unknown";
}

void TFileDecoder::ResetPatch() {
  FPatch.Clear();
  FPatch.HeaderLines.clear();
  FPatch.Body.Clear();
  FPatch.Version = 0;
  FPatch.PatchType = 0;
}

const TDecodedFile& TFileDecoder::Decode(const TBatchFile& file, bool withSlots) {
  ResetPatch();
  FFile = TDecodedFile{};
  FFile.Path = file.Path;
  FFile.Patch = &FPatch;
  FFile.Load = FLoader.Load(FPatch, file.Path, file.Folder, file.NameInFolder());
  FFile.BytesRead = FFile.Load.Failure == TLoadFailure::None || FFile.Load.Failure == TLoadFailure::BadCrc;
  FFile.FileSize = FFile.BytesRead ? FLoader.Bytes().size() : 0;
  if (!FFile.Load.Ok()) return FFile;
  FFile.StopPosition = FPatch.Body.ReadPosition;
  if (withSlots && TPerformance::IsCandidate(FPatch)) DecodeSlots();
  return FFile;
}

void TFileDecoder::DecodeSlots() {
  if (!FPerformance) FPerformance = std::make_unique<TPerformance>(FPatch, FKnowledgeTable);
  FPatch.Body.ReadPosition = kBodyHeadBits;
  if (FPerformance->ReadFromHose(FPatch.Body))
    FFile.Performance = FPerformance.get();
  else
    FFile.LayoutNote = FPerformance->LayoutNote;
  FPatch.Body.ReadPosition = FFile.StopPosition;
}

}  // namespace ps
