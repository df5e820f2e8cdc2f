// Reads any text as a parameter knowledge file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "common/Errors.h"
#include "knowledge/ParamKnowledgeTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::ScratchFile("param_table.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    ps::TParamKnowledgeTable table(path);
    // Loading is only half the test: each entry that was accepted must also yield its range text,
    // and an exception from either ends this input quietly.
    for (int i = 0; i < table.GetCount(); ++i) table.GetKnowledge(i)->GetRangeText();
  } catch (const ps::Exception&) {
  }
  return 0;
}
