#include "format/PatchSettings.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TPatchSettings::ReadFields(TChunkFieldReader& reader) {
  Location = static_cast<uint8_t>(reader.Take<2>());
  SetCount = static_cast<uint8_t>(reader.Take<8>());
  VariationCount = static_cast<uint8_t>(reader.Take<8>());
  // Room for as many values as the rest could hold, so that the values are not moved while read.
  FValues.reserve(static_cast<size_t>(reader.Left() / 7));
  for (int s = 0; s < SetCount; ++s) {
    auto moduleIndex = static_cast<uint8_t>(reader.Take<8>());
    auto parameterCount = static_cast<uint8_t>(reader.Take<7>());
    TSet& set = FSets.emplace_back(TSet{moduleIndex, parameterCount, static_cast<uint32_t>(FRecords.size()), 0});
    for (int v = 0; v < VariationCount; ++v) {
      auto variation = static_cast<uint8_t>(reader.Take<8>());
      FRecords.push_back({variation, 0, static_cast<uint32_t>(FValues.size())});
      ++set.RecordCount;
      for (int p = 0; p < set.ParameterCount; ++p) {
        FValues.push_back(static_cast<uint8_t>(reader.Take<7>()));
        ++FRecords.back().ValueCount;
      }
    }
  }
}

const TPatchSettings::TSet* TPatchSettings::FindSet(int moduleIndex) const {
  for (const TSet& set : FSets)
    if (set.ModuleIndex == moduleIndex) return &set;
  return nullptr;
}

int TPatchSettings::Value(int moduleIndex, int param, int variation) const {
  const TSet* set = FindSet(moduleIndex);
  if (set == nullptr || variation < 0 || static_cast<uint32_t>(variation) >= set->RecordCount) return -1;
  std::span<const uint8_t> values = Values(Records(*set)[static_cast<size_t>(variation)]);
  return param >= 0 && static_cast<size_t>(param) < values.size() ? values[static_cast<size_t>(param)] : -1;
}

}  // namespace ps
