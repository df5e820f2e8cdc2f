#pragma once
// The parameter values of one module in every variation record: nine in nearly every file, as
// many as the count field of the set's chunk says.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "format/detail/InPlaceArray.h"
#include "format/Params.h"

namespace ps {

class TParamSet final : public TPatchData {
public:
  // The variations a set holds unless its chunk says otherwise: eight and the initial one.
  static constexpr int kVariationCount = 9;

  explicit TParamSet(TPatchData* owner) : TPatchData(owner), FVariations(kVariationCount) {}

  // The header, then the variation records.
  bool ReadFromHose(TBitHose& hose) override;
  // ModuleIndex and ParameterCount; raises ERangeError where they are not stored.
  void ReadHeader(TBitReader& reader) {
    ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
    ParameterCount = static_cast<int>(reader.Take<7>());
  }
  // GetVariationCount records of ParameterCount values each; false when the stored cells end
  // first. Inline, as
  // every record of a file is read here: the reader's fields can stay in registers.
  bool ReadVariations(TBitReader& reader) {
    for (auto& slot : FVariations)
      if (!slot.emplace(this).ReadFrom(reader, ParameterCount)) return false;
    return true;
  }
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TParamSet"; }

  // Makes count slots (0 to 255), all empty unless there are that many already.
  void SetVariationCount(int count) { FVariations.Resize(static_cast<size_t>(count)); }
  int GetVariationCount() const { return static_cast<int>(FVariations.size()); }
  // The record in slot i, none for an empty slot or an index outside the slots.
  TParams* GetVariation(int i) const;
  // The module with ModuleIndex in the module list of the chunk's area, or none.
  const TModule* FindSetModule() const;
  // The module's description, or "no_info_found".
  std::string GetModuleText() const;

  uint8_t ModuleIndex = 0;
  int ParameterCount = 0;  // 7 bits in the file

private:
  // Held in place: a file holds nine records for every module.
  TInPlaceArray<TParams, kVariationCount> FVariations;
};

}  // namespace ps
