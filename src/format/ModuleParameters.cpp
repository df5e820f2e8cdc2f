#include "format/ModuleParameters.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"

namespace ps {

bool TModuleParameters::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    Location = static_cast<uint8_t>(reader.Take<2>());
    SetSetCount(static_cast<uint8_t>(reader.Take<8>()));
    VariationCount = static_cast<uint8_t>(reader.Take<8>());
    for (int i = 0; i < GetSetCount(); ++i) {
      auto set = std::make_unique<TParamSet>(this);
      // A set enters its slot once its header is read, so an early stop leaves no set that holds
      // nothing read.
      set->ReadHeader(reader);
      // The chunk's count field is the number of variation records of each set.
      set->SetVariationCount(VariationCount);
      TParamSet& current = *set;
      FParamSets[static_cast<size_t>(i)] = std::move(set);
      FByModuleIndex.Note(current.ModuleIndex, static_cast<size_t>(i));
      result = current.ReadVariations(reader);
      if (!result) return false;
    }
    return true;
  } catch (const ERangeError&) {
    return result;
  }
}

void TModuleParameters::SetSetCount(uint8_t count) {
  FParamSets.resize(count);
  RebuildIndex();
}

void TModuleParameters::RebuildIndex() {
  FByModuleIndex.Rebuild(ParamSets(), [](const std::unique_ptr<TParamSet>& set) { return set ? set->ModuleIndex : -1; });
}

TParamSet* TModuleParameters::GetParamSet(int i) const {
  return i >= 0 && i < GetSetCount() ? FParamSets[i].get() : nullptr;
}

void TModuleParameters::SetParamSet(int i, std::unique_ptr<TParamSet> set) {
  if (i < 0 || i >= GetSetCount()) return;
  FParamSets[i] = std::move(set);
  RebuildIndex();
}

void TModuleParameters::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  AddIndented(out.Lines, level, "Location = %s", AreaName(Location));
  AddIndented(out.Lines, level, "SetCount = %d", GetSetCount());
  AddIndented(out.Lines, level, "Unknown  = #%s", IntToBin(VariationCount, 8));
  AddIndented(out.Lines, level, "ParamSets[");
  // Slots an early stop left empty are skipped.
  for (const auto& set : FParamSets)
    if (set) set->Dump(out, level + 1);
  AddIndented(out.Lines, level, "] // ParamSets");
}

}  // namespace ps
