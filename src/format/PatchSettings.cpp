#include "format/PatchSettings.h"

namespace ps {

namespace {

// The next item of list, of which used are taken: one left from before, or a new one.
template <typename T>
T& NextItem(std::vector<T>& list, size_t& used) {
  if (used == list.size()) list.emplace_back();
  return list[used++];
}

}  // namespace

TPatchSettings::TFields TPatchSettings::Decode() const {
  TFields fields;
  DecodeInto(fields);
  return fields;
}

void TPatchSettings::DecodeInto(TFields& fields) const {
  fields.Location = fields.SetCount = fields.VariationCount = 0;
  // The sets and the records of the set being read that are taken; those behind them are left
  // from before and dropped at the end, also when the chunk ends inside a field.
  size_t sets = 0;
  TSet* set = nullptr;
  size_t records = 0;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    auto [location, setCount, variationCount] = reader.TakeFields<2, 8, 8>();
    fields.Location = static_cast<uint8_t>(location);
    fields.SetCount = static_cast<uint8_t>(setCount);
    fields.VariationCount = static_cast<uint8_t>(variationCount);
    fields.Sets.reserve(fields.SetCount);
    for (int s = 0; s < fields.SetCount; ++s) {
      auto [moduleIndex, parameterCount] = reader.TakeFields<8, 7>();
      if (set != nullptr) set->Records.resize(records);
      set = &NextItem(fields.Sets, sets);
      records = 0;
      set->ModuleIndex = static_cast<uint8_t>(moduleIndex);
      set->ParameterCount = static_cast<uint8_t>(parameterCount);
      set->Records.reserve(fields.VariationCount);
      for (int r = 0; r < fields.VariationCount; ++r) {
        auto variation = static_cast<uint8_t>(reader.Take<8>());
        TRecord& record = NextItem(set->Records, records);
        record.Variation = variation;
        record.Values.resize(set->ParameterCount);
        int read = reader.TakeRun<7>(record.Values.data(), set->ParameterCount);
        record.Values.resize(static_cast<size_t>(read));
        if (read < set->ParameterCount) reader.StopAt(reader.Position());
      }
    }
  });
  if (set != nullptr) set->Records.resize(records);
  fields.Sets.resize(sets);
}

const TPatchSettings::TSet* TPatchSettings::TFields::FindSet(int moduleIndex) const {
  for (const TSet& set : Sets)
    if (set.ModuleIndex == moduleIndex) return &set;
  return nullptr;
}

int TPatchSettings::TFields::Value(int moduleIndex, int param, int record) const {
  const TSet* set = FindSet(moduleIndex);
  if (set == nullptr || record < 0 || static_cast<size_t>(record) >= set->Records.size()) return -1;
  const std::vector<uint8_t>& values = set->Records[static_cast<size_t>(record)].Values;
  return param >= 0 && static_cast<size_t>(param) < values.size() ? values[static_cast<size_t>(param)] : -1;
}

}  // namespace ps
