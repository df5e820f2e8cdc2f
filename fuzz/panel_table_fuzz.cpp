// Reads any text as a panel table file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "common/Errors.h"
#include "knowledge/PanelTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path =
      ps::fuzz::ScratchFile("panel_table.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  // Only ps::Exception and types derived from it count as rejected input; anything else thrown
  // escapes and the fuzzer reports it as a crash.
  try {
    ps::TPanelTable table(path);
    for (const ps::TPanel& panel : table.GetPanels()) table.FindByModuleType(panel.ModuleType);
  } catch (const ps::Exception&) {
  }
  return 0;
}
