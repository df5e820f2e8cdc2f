#pragma once
// The parameter values of one module in one variation.
#include <cstdint>
#include <algorithm>
#include <span>
#include <string>

#include "bitstream/BitReader.h"
#include "format/detail/InlineValues.h"
#include "format/PatchData.h"

namespace ps {

using TBits7 = uint8_t;  // 0..127
// The values of one variation record: its count field has 7 bits. Nearly all modules of the real
// files have at most 14 parameters, which keeps a record within 72 bytes.
using TParamValues = TInlineValues<TBits7, 14, 127>;

class TParams final : public TPatchData {
public:
  using TPatchData::TPatchData;

  // Reads the variation number and GetValueCount values of 7 bits.
  bool ReadFromHose(TBitHose& hose) override;
  // Reads the variation number and count values; false when the stored cells end first, with
  // the values read before. Inline, so that a set reading its nine records keeps the reader's
  // buffer in registers.
  bool ReadFrom(TBitReader& reader, int count) {
    TBits7* values = FValues.resize_for_overwrite(static_cast<size_t>(std::max(count, 0)));
    int read;
    try {
      read = reader.TakeHeadedRun<8, 7>(Variation, values, count);
    } catch (const ERangeError&) {
      // Not even the variation number is stored.
      SetValueCount(0);
      return false;
    }
    if (read == count) return true;
    SetValueCount(read);
    return false;
  }
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TParams"; }

  int GetValueCount() const { return static_cast<int>(FValues.size()); }
  std::span<const TBits7> Values() const { return {FValues.data(), FValues.size()}; }
  void SetValueCount(int count);
  // 0 for an index outside the values. Inline: every report reads every value through it.
  TBits7 GetValue(int index) const {
    return index >= 0 && index < GetValueCount() ? FValues[static_cast<size_t>(index)] : 0;
  }
  void SetValue(int index, TBits7 value);

  // The parameter's name and range from the knowledge of the set's module; "param_not_found (i)"
  // when the module is not found.
  std::string GetParamNameText(int index) const;
  std::string GetParamRangeText(int index) const;

private:
  [[no_unique_address]] TParamValues FValues;  // lets Variation use its tail padding

public:
  uint8_t Variation = 0;

private:
  // The module of the owning set, found through the patch, or none.
  const TModule* FindOwnerModule() const;
};

}  // namespace ps
