#pragma once
// The parameter values of one module in all nine variation records.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "format/detail/InPlace.h"
#include "format/Params.h"

namespace ps {

class TParamSet final : public TPatchData {
public:
  static constexpr int kVariationCount = 9;

  using TPatchData::TPatchData;

  // The header, then the variation records.
  bool ReadFromHose(TBitHose& hose) override;
  // ModuleIndex and ParameterCount; raises ERangeError where they are not stored.
  void ReadHeader(TBitReader& reader) {
    ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
    ParameterCount = static_cast<int>(reader.Take<7>());
  }
  // The records of ParameterCount values each; false when the stored cells end first. Inline, as
  // every record of a file is read here: the reader's fields can stay in registers.
  bool ReadVariations(TBitReader& reader) {
    for (auto& slot : FVariations)
      if (!slot.emplace(this).ReadFrom(reader, ParameterCount)) return false;
    return true;
  }
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TParamSet"; }

  // The record in slot 0..8, none for an empty slot or another index.
  TParams* GetVariation(int i) const;
  // The module with ModuleIndex in the module list of the chunk's area, or none.
  TModule* FindSetModule() const;
  // The module's description, or "no_info_found".
  std::string GetModuleText() const;

  uint8_t ModuleIndex = 0;
  int ParameterCount = 0;  // 7 bits in the file

private:
  // Held in place: a file holds nine records for every module.
  std::array<TInPlace<TParams>, kVariationCount> FVariations;
};

}  // namespace ps
