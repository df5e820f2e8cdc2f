/*
 * Decodes one file into a patch the object reuses, then makes its report on request. Open sets the
 * knowledge, decoder and file; Dump fills the report and the block lines that ModuleBlockLine
 * searches, so a lookup needs a Dump first.
 */
#include "app/OpenedFile.h"

namespace ps {

void TOpenedFile::Close() {
  FModuleBlocks.clear();
  FFile = nullptr;
  FDecoder.reset();
  FPatch.Clear();
}

const TDecodedFile& TOpenedFile::Open(std::shared_ptr<const TKnowledgeSnapshot> knowledge,
                                      const std::string& fileName, bool ignoreCrc) {
  // Must come first: the old patch's modules refer into the old snapshot, which the next line may
  // free.
  Close();
  FKnowledge = std::move(knowledge);
  FDecoder = std::make_unique<TFileDecoder>(FPatch, FKnowledge->ModuleTable());
  FDecoder->SetIgnoreCrc(ignoreCrc);
  FFile = &FDecoder->Decode({fileName}, true);
  return *FFile;
}

const TStrings& TOpenedFile::Dump(bool withBinary, bool withKnowledge) {
  FReport.clear();
  FModuleBlocks.clear();
  TDumpContext out(FReport, withBinary, withKnowledge, &FModuleBlocks);
  try {
    if (FPerformanceReport == TPerformanceReport::BySlots && FFile != nullptr && FFile->Performance != nullptr)
      FFile->Performance->Dump(out, 0);
    else
      FPatch.Dump(out, 0);
  } catch (...) {
    // A report that failed is not shown: none of its blocks can be shown either.
    FModuleBlocks.clear();
    throw;
  }
  return FReport;
}

void TOpenedFile::KeepKnowledge(std::shared_ptr<const TKnowledgeSnapshot> knowledge) {
  // With a file open this does nothing, as its decoding still refers into its own snapshot.
  if (FFile == nullptr) FKnowledge = std::move(knowledge);
}

int TOpenedFile::ModuleBlockLine(const TModule* module) const {
  for (const TModuleBlock& block : FModuleBlocks)
    if (block.Module == module) return static_cast<int>(block.Line);
  return -1;
}

}  // namespace ps
