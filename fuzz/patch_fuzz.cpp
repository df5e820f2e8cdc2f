// Loads any bytes as a patch or performance file and dumps it with each combination of options.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "common/Errors.h"
#include "format/Patch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ps::TPatch patch;
  patch.ModuleKnowledgeTable = &ps::fuzz::ShippedModuleKnowledge();
  if (!patch.LoadFromBytes(std::span<const uint8_t>(data, size))) return 0;
  ps::TStrings lines;
  for (bool withBinary : {false, true}) {
    for (bool withKnowledge : {false, true}) {
      try {
        patch.Dump(lines, 0, withBinary, withKnowledge);
      } catch (const ps::Exception&) {
        // A value without a name (a category above 15, a patch type above 1) ends the dump.
      }
    }
  }
  return 0;
}
