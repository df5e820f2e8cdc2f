#pragma once
// One file as the info dump opened it, for the views that show more than its report: the knowledge
// snapshot it was decoded with, its one decoding (with the slots of a performance), its report lines
// and the line where each module's block starts in them.
#include <memory>
#include <string>
#include <vector>

#include "app/KnowledgeSnapshot.h"
#include "common/Strings.h"
#include "format/DumpContext.h"
#include "format/FileDecoder.h"
#include "format/Patch.h"

namespace ps {

// How the report takes a performance: as the file's patch, whose report stops after the container
// lines (the command line's dump FILE), or slot by slot, as dump --slots reports it (the window).
enum class TPerformanceReport { AsPatch, BySlots };

class TOpenedFile {
public:
  explicit TOpenedFile(TPerformanceReport performanceReport = TPerformanceReport::AsPatch)
      : FPerformanceReport(performanceReport) {}

  // Drops the decoding and the module blocks, which refer into it; the knowledge and the report
  // lines stay until the next open and dump.
  void Close();
  // Closes, then decodes the file with the knowledge given; ignoreCrc: a file whose only fault is
  // its CRC too.
  const TDecodedFile& Open(std::shared_ptr<const TKnowledgeSnapshot> knowledge, const std::string& fileName,
                           bool ignoreCrc = false);
  // The report of the file open, with its module blocks (those of the slots when the report is
  // slot by slot); raises where the dump does, and then keeps no blocks.
  const TStrings& Dump(bool withBinary, bool withKnowledge);
  // The knowledge the views show while no file has been opened; a file opened brings its own.
  void KeepKnowledge(std::shared_ptr<const TKnowledgeSnapshot> knowledge);

  // None before the first open or KeepKnowledge.
  const std::shared_ptr<const TKnowledgeSnapshot>& Knowledge() const { return FKnowledge; }
  // None while no file is open (before the first open, or after an open that did not get as far).
  const TDecodedFile* File() const { return FFile; }
  const TStrings& Report() const { return FReport; }
  // The first line of the module's block in the report, or -1 when it has none.
  int ModuleBlockLine(const TModule* module) const;

private:
  TPerformanceReport FPerformanceReport;
  // The patch's modules refer into the knowledge, so it goes last.
  std::shared_ptr<const TKnowledgeSnapshot> FKnowledge;
  TPatch FPatch;
  std::unique_ptr<TFileDecoder> FDecoder;
  const TDecodedFile* FFile = nullptr;
  TStrings FReport;
  std::vector<TModuleBlock> FModuleBlocks;
};

}  // namespace ps
