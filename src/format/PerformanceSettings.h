#pragma once
// The performance settings chunk (0x11, the first chunk of a performance): the selected slot, the
// keyboard range and master clock, then per slot A to D its patch name, whether it is enabled and
// on the keyboard, hold, the bank and patch it was loaded from and its key range.
#include <array>
#include <cstdint>
#include <string>

#include "format/DecodedChunk.h"

namespace ps {

struct TPerformanceSlot {
  static constexpr int kNameBytes = 16;

  std::string PatchName;  // up to 16 bytes, ended by a zero byte unless 16 long
  uint8_t Enabled = 0;
  uint8_t Keyboard = 0;
  uint8_t Hold = 0;
  uint8_t Bank = 0;
  uint8_t Patch = 0;
  uint8_t KeyLow = 0;  // notes 0 to 127
  uint8_t KeyHigh = 0;
  uint32_t Reserved = 0;  // 24 bits; the first byte usually equals the slot number
};

class TPerformanceSettings final : public TDecodedChunk {
public:
  static constexpr int kSlotCount = 4;

  struct TFields : TDecodeStatus {
    uint16_t Reserved1 = 0;  // 12 bits
    uint8_t SelectedSlot = 0;  // 2 bits: 0 to 3 for A to D
    uint8_t Reserved2 = 0;  // 2 bits
    uint8_t KeyboardRange = 0;  // 0/1: the slots' key ranges are in use
    uint8_t MasterClock = 0;  // BPM
    uint8_t Reserved3 = 0;
    uint8_t MasterClockRun = 0;  // 0/1
    uint16_t Reserved4 = 0;
    std::array<TPerformanceSlot, kSlotCount> Slots;
    int SlotsRead = 0;  // those read whole
  };

  using TDecodedChunk::TDecodedChunk;
  std::string_view ClassName() const override { return "TPerformanceSettings"; }
  TFields Decode() const;
  TDecodeStatus DecodeStatus() const override { return Decode(); }
};

}  // namespace ps
