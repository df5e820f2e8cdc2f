#pragma once
// One entry of a module names chunk; the chunk reads and prints the entries itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "format/PatchData.h"

namespace ps {

class TName : public TPatchData {
public:
  TName(TPatchData* owner, uint8_t moduleIndex, std::string_view name)
      : TPatchData(owner), ModuleIndex(moduleIndex), Name(name) {}

  bool ReadFromHose(TBitHose&) override { return true; }
  std::string_view ClassName() const override { return "TName"; }

  uint8_t ModuleIndex = 0;
  std::string Name;  // 0 to 16 characters
};

}  // namespace ps
