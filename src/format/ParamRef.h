#pragma once
// A parameter named by a knob, a controller, a morph or a label: the area (0 FX, 1 VA, 2 the patch
// settings), the module index within it and the parameter index of the module type, all as stored.
// The module or the parameter need not exist.
#include <cstdint>

namespace ps {

struct TParamRef {
  static constexpr uint8_t kFX = 0;
  static constexpr uint8_t kVA = 1;
  static constexpr uint8_t kSettings = 2;

  uint8_t Area = 0;  // 2 bits
  uint8_t ModuleIndex = 0;
  uint8_t Param = 0;

  friend bool operator==(const TParamRef&, const TParamRef&) = default;
};

}  // namespace ps
