#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/AppEnvironment.h"
#include "knowledge/ModuleKnowledgeTable.h"

namespace ps::fuzz {

const TModuleKnowledgeTable& ShippedModuleKnowledge() {
  static const std::unique_ptr<TModuleKnowledgeTable> table = [] {
    try {
      return std::make_unique<TModuleKnowledgeTable>(InfoFileName("module_table.txt"));
    } catch (...) {
      return std::make_unique<TModuleKnowledgeTable>();
    }
  }();
  return *table;
}

std::string ScratchFile(const std::string& name, std::string_view data) {
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("patchscope-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  std::string path = (folder / name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data.data(), static_cast<std::streamsize>(data.size()));
  return path;
}

}  // namespace ps::fuzz
