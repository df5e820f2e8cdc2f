#pragma once
// The parameter labels chunk (0x5B), three per patch, in the file for locations 2, 1 and 0: per
// module of the area the labels of some of its parameters, each of 7 bytes. At locations 0 and 1
// they are the user's own names for parameters of the area's modules (switch positions, mixer
// channels, buttons); at location 2 the names of the eight morph groups, on the parameters 8 to 15
// (the morph modes) of settings module 1.
#include <cstdint>
#include <string>
#include <vector>

#include "format/DecodedChunk.h"

namespace ps {

struct TLabelEntry {
  static constexpr int kLabelBytes = 7;

  uint8_t IsText = 0;  // 0 with Length 1 (no label) on sequencer steps
  uint8_t Length = 0;  // the Param byte and the labels: 1 + 7 per label
  uint8_t Param = 0;
  // One byte per character, without the zero bytes that pad a label at its end; those read whole.
  std::vector<std::string> Labels;
};

struct TLabelModule {
  uint8_t ModuleIndex = 0;
  uint8_t ByteLength = 0;  // of its entries
  std::vector<TLabelEntry> Entries;  // those read, in file order
};

class TUnknown3 final : public TDecodedChunk {
public:
  // The Area of a chunk that does not hold one.
  static constexpr uint8_t kNoArea = 0xFF;

  struct TFields : TDecodeStatus {
    uint8_t Area = kNoArea;  // 2 bits: 0 FX, 1 VA, 2 the patch settings
    uint8_t ModuleCount = 0;
    std::vector<TLabelModule> Modules;  // those read, in file order

    // The first entry of the module's parameter, or none.
    const TLabelEntry* FindEntry(int moduleIndex, int param) const;
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TUnknown3"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
  // The Area alone, the first field: which location the chunk labels.
  uint8_t Area() const;
};

}  // namespace ps
