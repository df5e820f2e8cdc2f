#pragma once
// The module parameters chunk (0x4D, Location 0 or 1): a parameter set per module of the area.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "format/ParamSet.h"
#include "format/PatchChunk.h"
#include "format/detail/ModuleIndexTable.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

class TModuleParameters final : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TModuleParameters"; }

  int GetSetCount() const { return static_cast<int>(FParamSets.size()); }
  // Frees the sets in the slots at n and above; new slots are empty.
  void SetSetCount(uint8_t count);
  // None for an empty slot or an index outside the slots.
  TParamSet* GetParamSet(int i) const;
  // Does nothing for an index outside the slots.
  void SetParamSet(int i, std::unique_ptr<TParamSet> set);
  // The first set in slot order with that module index, or none.
  const TParamSet* FindSet(uint8_t moduleIndex) const {
    int slot = FByModuleIndex.Find(moduleIndex);
    return slot >= 0 ? FParamSets[static_cast<size_t>(slot)].get() : nullptr;
  }

  uint8_t Location = 0;  // 0 FX, 1 VA
  // The number of variation records of each set (the report calls it Unknown).
  uint8_t VariationCount = 0;
  // The slots in file order.
  std::span<const std::unique_ptr<TParamSet>> ParamSets() const { return FParamSets; }

private:
  void RebuildIndex();

  TRecordVector<std::unique_ptr<TParamSet>> FParamSets;
  TModuleIndexTable FByModuleIndex;
};

}  // namespace ps
