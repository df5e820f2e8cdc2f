// Reads any text as a module knowledge file, builds the pages and walks them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "common/Errors.h"
#include "knowledge/Knowledge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::ScratchFile("module_table.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    ps::TModuleKnowledgeTable table(path);
    ps::TStrings lines;
    table.WriteModuleKnowledge(lines);
    ps::BuildKnowledgePages(&table);
    ps::TKnowledgePages* pages = ps::KnowledgePages();
    for (int p = 0; p < pages->GetPageCount(); ++p)
      for (int m = 0; m < pages->GetPage(p)->GetCount(); ++m) pages->GetPage(p)->GetModule(m);
  } catch (const ps::Exception&) {
    // Syntax faults, impossible values and page filing faults are reported, not crashes.
  }
  ps::FreeKnowledgePages();
  return 0;
}
