#pragma once
// The parameter labels chunk (0x5B), three per patch, in the file for locations 2, 1 and 0: per
// module of the area the labels of some of its parameters, each of 7 bytes. At locations 0 and 1
// they are the user's own names for parameters of the area's modules (switch positions, mixer
// channels, buttons); at location 2 the names of the eight morph groups, on the parameters 8 to 15
// (the morph modes) of settings module 1.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "format/DecodedChunk.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

struct TParamLabel {
  static constexpr int kBytes = 7;

  // Without the zero bytes that pad it at the end.
  std::string_view Text() const { return {Bytes.data(), Length}; }

  std::array<char, kBytes> Bytes{};
  uint8_t Length = 0;
};

struct TLabelEntry {
  uint8_t IsText = 0;  // 0 with Length 1 (no label) on sequencer steps
  uint8_t Length = 0;  // the Param byte and the labels: 1 + 7 per label
  uint8_t Param = 0;
  uint32_t FirstLabel = 0;
  uint32_t LabelCount = 0;  // those read: (Length - 1) / 7 unless the chunk stopped inside
};

struct TLabelModule {
  uint8_t ModuleIndex = 0;
  uint8_t ByteLength = 0;  // of its entries
  uint32_t FirstEntry = 0;
  uint32_t EntryCount = 0;  // those read
};

class TUnknown3 final : public TDecodedChunk {
public:
  // The Area of a chunk that does not hold one.
  static constexpr uint8_t kNoArea = 0xFF;

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TUnknown3"; }

  // What was read, in file order.
  std::span<const TLabelModule> Modules() const { return FModules; }
  std::span<const TLabelEntry> Entries(const TLabelModule& module) const {
    return std::span(FEntries).subspan(module.FirstEntry, module.EntryCount);
  }
  std::span<const TParamLabel> Labels(const TLabelEntry& entry) const {
    return std::span(FLabels).subspan(entry.FirstLabel, entry.LabelCount);
  }
  // The first entry of the module's parameter, or none.
  const TLabelEntry* FindEntry(int moduleIndex, int param) const;

  uint8_t Area = kNoArea;  // 2 bits: 0 FX, 1 VA, 2 the patch settings
  uint8_t ModuleCount = 0;

protected:
  void ReadFields(TChunkFieldReader& reader) override;

private:
  void ReadModule(TChunkFieldReader& reader);
  // An entry at used bytes into the module's entries; gives its size in bytes.
  int ReadEntry(TChunkFieldReader& reader, TLabelModule& module, int used);

  TRecordVector<TLabelModule> FModules;
  TRecordVector<TLabelEntry> FEntries;
  TRecordVector<TParamLabel> FLabels;
};

}  // namespace ps
