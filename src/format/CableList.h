#pragma once
// The cable list chunk (0x52) of one area: Location, an undecoded field, the count and the cables.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "format/Cable.h"
#include "format/PatchChunk.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

class TCableList final : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TCableList"; }

  // Frees the cables in the slots at n and above; new slots are empty.
  void SetCableCount(uint16_t count);
  // The cable in slot i (none for an empty slot); i must be below CableCount.
  TCable* GetCable(int i) const;
  void SetCable(int i, std::unique_ptr<TCable> cable);

  uint8_t Location = 0;     // 0 FX, 1 VA
  uint16_t Unknown = 0;     // 12 bits
  uint16_t CableCount = 0;  // 0..1023
  // The slots in file order.
  std::span<const std::unique_ptr<TCable>> Cables() const { return FCables; }

private:
  TRecordVector<std::unique_ptr<TCable>> FCables;
};

}  // namespace ps
