#pragma once
// Loads and decodes one file after the other into one patch: the way from a file on disk to the
// decoded result that every output takes.
#include <memory>
#include <string>

#include "format/BatchFiles.h"
#include "format/DecodeResult.h"
#include "format/FileLoader.h"
#include "format/Patch.h"
#include "format/Performance.h"

namespace ps {

// One file as decoded; valid until the next Decode.
struct TDecodedFile {
  std::string Path;
  TDecodeResult Result;
  // The file's patch as the info dump reports it. Only a loaded file is decoded; after a failed
  // CRC it holds the file's header lines and body.
  const TPatch* Patch = nullptr;
  // The slots of a file in the layout of a performance, when asked for.
  const TPerformance* Performance = nullptr;
};

// The end of the file's decoding that counts: the first slot of a performance decoded by slots
// that stopped (slot is then its number, 0 for A), else the file's own (slot -1).
const TDecodeEnd& EffectiveEnd(const TDecodedFile& file, int& slot);
// Where and why that decoding stopped before the CRC, for a line about the file, with "slot B: "
// before it for a slot; empty when it did not stop.
std::string StopNote(const TDecodedFile& file);

// How the files of a run are decoded.
struct TDecodeOptions {
  // Also the slots of a file that claims to be a performance.
  bool WithSlots = false;
  // Also a file whose only fault is its CRC.
  bool IgnoreCrc = false;
};

class TFileDecoder {
public:
  // patch: where every file is loaded; table: the module knowledge it decodes with. Both borrowed.
  TFileDecoder(TPatch& patch, const TModuleKnowledgeTable* table);

  // Loads the file into the patch, emptied first, and decodes its chunks; withSlots: also the
  // slots of a file that claims to be a performance.
  const TDecodedFile& Decode(const TFileLocation& file, bool withSlots);
  // A file the folder search found; one it could not take fails with its reason.
  const TDecodedFile& DecodeEntry(const TBatchFile& entry, bool withSlots);
  const TDecodedFile& DecodeEntry(const TBatchFile& entry, const TDecodeOptions& options) {
    SetIgnoreCrc(options.IgnoreCrc);
    return DecodeEntry(entry, options.WithSlots);
  }
  // A file that could not even be looked for (a path the folder search could not take).
  const TDecodedFile& Fail(std::string_view path, TLoadStatus status, std::string reason);

  // Whether a file whose only fault is its CRC is decoded all the same; not by default.
  void SetIgnoreCrc(bool ignore) { FIgnoreCrc = ignore; }

private:
  void DecodeSlots();

  TPatch& FPatch;
  const TModuleKnowledgeTable* FKnowledgeTable;
  TFileLoader FLoader;
  bool FIgnoreCrc = false;
  std::unique_ptr<TPerformance> FPerformance;
  TDecodedFile FFile;
};

}  // namespace ps
