#pragma once
// Which record of a chunk holds a module index: the first slot of each of the 256 indexes, so that
// the look-ups of every report line and every output take constant time. The chunk notes each
// record as it reads it, in slot order, and rebuilds the table when its slots change otherwise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ps {

class TModuleIndexTable {
public:
  TModuleIndexTable() { Clear(); }

  void Clear() { FSlots.fill(0); }
  // The record in slot holds moduleIndex; an earlier slot with the same index keeps it.
  void Note(uint8_t moduleIndex, size_t slot) {
    if (slot >= kMaxSlots) return;
    uint16_t& entry = FSlots[moduleIndex];
    if (entry == 0 || slot + 1 < entry) entry = static_cast<uint16_t>(slot + 1);
  }
  // Notes every slot that holds a record, with the index it gives; indexOf gives -1 for a record
  // that is not to be found.
  template <typename TRecord, typename TIndexOf>
  void Rebuild(std::span<const TRecord> records, TIndexOf indexOf) {
    Clear();
    for (size_t slot = 0; slot < records.size(); ++slot) {
      int index = indexOf(records[slot]);
      if (index >= 0) Note(static_cast<uint8_t>(index), slot);
    }
  }
  // The slot of the first record with that index, or -1.
  int Find(uint8_t moduleIndex) const { return static_cast<int>(FSlots[moduleIndex]) - 1; }

private:
  static constexpr size_t kMaxSlots = 0xFFFF;
  std::array<uint16_t, 256> FSlots;
};

}  // namespace ps
