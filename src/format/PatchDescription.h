#pragma once
// The patch description chunk (0x21): voices, bar position, visible cable colours, mono/poly,
// active variation and category, with three undecoded fields shown raw.
#include <array>
#include <cstdint>

#include "format/PatchChunk.h"

namespace ps {

class TPatchDescription : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TPatchDescription"; }

  std::array<uint8_t, 7> Unknown1{};
  uint8_t Unknown2 = 0;      // 5 bits
  uint8_t VoiceCount = 0;    // 5 bits
  uint16_t BarPosition = 0;  // 14 bits
  uint8_t Unknown3 = 0;      // 3 bits
  bool RedVisible = false;
  bool BlueVisible = false;
  bool YellowVisible = false;
  bool OrangeVisible = false;
  bool GreenVisible = false;
  bool PurpleVisible = false;
  bool WhiteVisible = false;
  uint8_t MonoPoly = 0;  // 2 bits
  uint8_t ActiveVariation = 0;
  uint8_t Category = 0;  // named for 0..15 only
};

}  // namespace ps
