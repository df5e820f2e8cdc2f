#pragma once
// Loads and decodes the files of a batch one after the other, reusing one patch and one buffer.
#include <memory>
#include <string>

#include "format/BatchFiles.h"
#include "format/PatchFileLoad.h"
#include "format/Performance.h"

namespace ps {

// Everything a batch report needs of one file; valid until the next Decode.
struct TDecodedFile {
  std::string Path;
  TLoadResult Load;
  // Whether the bytes were read, so that the container fields and the body describe this file.
  bool BytesRead = false;
  size_t FileSize = 0;
  // The file's decode through the chunk loop, as the info dump reports it, when Load is Ok; after a
  // failed CRC it holds the header lines and the body, but nothing decoded.
  const TPatch* Patch = nullptr;
  // The bit position in the body where the chunk loop ended: the end of the last chunk it took,
  // or the start of the chunk whose header it could not peek.
  int32_t StopPosition = 0;
  // The slots of a file in the layout of a performance, when asked for.
  const TPerformance* Performance = nullptr;
  // Why a file that claims to be a performance is not decoded by slots.
  std::string LayoutNote;
};

// The name of a stop reason in the JSON documents ("unknownChunk").
const char* DecodeStopName(TDecodeStop stop);
// The same for people ("unknown chunk").
const char* DecodeStopText(TDecodeStop stop);

class TFileDecoder {
public:
  // table: the module knowledge every patch decodes with; borrowed.
  explicit TFileDecoder(const TModuleKnowledgeTable* table) : FKnowledgeTable(table) {
    FPatch.ModuleKnowledgeTable = table;
  }

  // withSlots: also decode the slots of a performance file.
  const TDecodedFile& Decode(const std::string& path, bool withSlots) { return Decode(TBatchFile{path, {}}, withSlots); }
  // The same for a file of a batch, opened within its folder where it was found in one.
  const TDecodedFile& Decode(const TBatchFile& file, bool withSlots);
  const TPatch& Patch() const { return FPatch; }

private:
  // Back to the state of a new patch, so nothing of the previous file shows in this one.
  void ResetPatch();
  void DecodeSlots();

  const TModuleKnowledgeTable* FKnowledgeTable;
  TPatchFileLoader FLoader;
  TPatch FPatch;
  std::unique_ptr<TPerformance> FPerformance;
  TDecodedFile FFile;
};

}  // namespace ps
