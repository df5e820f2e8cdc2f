#pragma once
// The module names chunk (0x5A) of one area: a name of up to 16 characters per module index.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "format/Name.h"
#include "format/PatchChunk.h"
#include "format/detail/ModuleIndexTable.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

class TModuleNames : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TModuleNames"; }

  int GetNameCount() const { return static_cast<int>(FNames.size()); }
  // Frees the entries at n and above; new positions are empty.
  void SetNameCount(int count);
  void AddName(uint8_t moduleIndex, std::string_view name);
  // The name of the first entry with that index, or "invalid_name".
  const std::string& FindName(uint8_t moduleIndex) const;

  uint8_t Location = 0;  // 0 FX, 1 VA
  uint8_t Unknown = 0;   // 6 bits
  // The entries in file order.
  std::span<const std::unique_ptr<TName>> Names() const { return FNames; }

private:
  TRecordVector<std::unique_ptr<TName>> FNames;
  // The first entry of each module index, so that naming every module of a large patch stays
  // linear.
  TModuleIndexTable FFirstEntry;
};

}  // namespace ps
