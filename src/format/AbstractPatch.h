#pragma once
// The outer layer of patch and performance files: a text header up to a NUL byte, then a binary
// body whose last two bytes hold the CRC-16 of the bytes before them.
#include <cstdint>
#include <istream>
#include <span>
#include <string>

#include "format/PatchData.h"

namespace ps {

class TAbstractPatch : public TPatchData {
public:
  static constexpr int64_t kSizeLimit = 102400;

  explicit TAbstractPatch(TPatchData* owner) : TPatchData(owner) {}

  // True when the file was read, its CRC is right and it was handed to ReadFromHose.
  bool LoadFromFile(const std::string& fileName);
  bool LoadFromStream(std::istream& stream);
  // The same steps on bytes already in memory.
  bool LoadFromBytes(std::span<const uint8_t> bytes);

  // Version and PatchType.
  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TAbstractPatch"; }

  TStrings HeaderLines;
  TBitHose Body;
  std::string PatchName;
  uint8_t Version = 0;
  uint8_t PatchType = 0;
};

}  // namespace ps
