#pragma once
// The patch settings chunk (0x4D, Location 2): the values of the settings modules (SettingsModules.h)
// in every variation, in the frame of the module parameters chunk: per set its module index and
// parameter count, then per variation its number and the values of 7 bits.
#include <cstdint>
#include <span>

#include "format/DecodedChunk.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

class TPatchSettings final : public TDecodedChunk {
public:
  // The values of one set in one variation.
  struct TRecord {
    uint8_t Variation = 0;
    uint8_t ValueCount = 0;  // those read: ParameterCount unless the chunk stopped inside
    uint32_t FirstValue = 0;
  };
  struct TSet {
    uint8_t ModuleIndex = 0;
    uint8_t ParameterCount = 0;  // 7 bits
    uint32_t FirstRecord = 0;
    uint32_t RecordCount = 0;  // those read: VariationCount unless the chunk stopped inside
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TPatchSettings"; }

  // The sets read, in file order.
  std::span<const TSet> Sets() const { return FSets; }
  // The first set of the module index, or none.
  const TSet* FindSet(int moduleIndex) const;
  std::span<const TRecord> Records(const TSet& set) const { return std::span(FRecords).subspan(set.FirstRecord, set.RecordCount); }
  std::span<const uint8_t> Values(const TRecord& record) const {
    return std::span(FValues).subspan(record.FirstValue, record.ValueCount);
  }
  // The value of the parameter of the settings module in the variation record (its place, 0 for the
  // first); -1 where there is none.
  int Value(int moduleIndex, int param, int variation) const;

  uint8_t Location = 0;  // 2
  uint8_t SetCount = 0;
  uint8_t VariationCount = 0;  // the records of each set

protected:
  void ReadFields(TChunkFieldReader& reader) override;

private:
  TRecordVector<TSet> FSets;
  TRecordVector<TRecord> FRecords;
  TRecordVector<uint8_t> FValues;
};

}  // namespace ps
