#pragma once
// The outer layer of patch and performance files: a text header up to a NUL byte, then a binary
// body whose last two bytes hold the CRC-16 of the bytes before them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "format/DecodeResult.h"
#include "format/PatchData.h"

namespace ps {

class TFileLoader;
struct TFileLocation;

class TAbstractPatch : public TPatchData {
public:
  static constexpr int64_t kSizeLimit = 102400;
  // The shortest body: the version, the patch type and the CRC.
  static constexpr size_t kShortestBody = 4;

  explicit TAbstractPatch(TPatchData* owner) : TPatchData(owner) {}

  // True when the file was read, its CRC is right and it was handed to ReadFromHose.
  bool LoadFromFile(const std::string& fileName);
  // The same through the loader, saying why a file did not load (with the reason for people).
  // PatchName becomes the file's path once a regular file of that name exists.
  TLoadStatus LoadFromFile(TFileLoader& loader, const TFileLocation& file, std::string& reason);
  // The steps after reading, on the file's bytes: the header lines, the body and its CRC, and then
  // ReadFromHose; false when the file is too large, the CRC is wrong or the body too short.
  bool LoadFromBytes(std::span<const uint8_t> bytes);

  // Version and PatchType.
  bool ReadFromHose(TBitHose& hose) override;
  // The container's three lines, and the CRC mismatch of a file decoded in spite of it.
  void DumpFields(TDumpContext& out, int level) const override;
  // "CRC mismatch: stored 0x1234, computed 0xABCD; decoded anyway" for a file whose CRC was
  // ignored, else empty.
  std::string CrcMismatchText() const;
  std::string_view ClassName() const override { return "TAbstractPatch"; }

  // Set before loading: a body whose CRC is wrong is decoded all the same, and the mismatch kept.
  bool IgnoreCrc = false;
  struct TCrcMismatch {
    uint16_t Stored;    // the last two bytes of the body
    uint16_t Computed;  // the CRC of the bytes before them
  };
  // Of the last load, when its CRC was wrong and ignored.
  std::optional<TCrcMismatch> CrcMismatch;

  TStrings HeaderLines;
  TBitHose Body;
  std::string PatchName;
  uint8_t Version = 0;
  uint8_t PatchType = 0;

private:
  // LoadFromBytes, saying why the bytes did not load.
  TLoadStatus LoadBytes(std::span<const uint8_t> bytes);
};

}  // namespace ps
