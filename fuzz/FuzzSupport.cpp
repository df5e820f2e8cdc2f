/*
 * Holds what the fuzz targets share within one process: knowledge loaded on first request and kept
 * in function statics, and a scratch folder through which in-memory input reaches loaders that
 * take file names. A failed load is kept as well, so later calls get the same empty table or null
 * pointer without another attempt.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/AppEnvironment.h"
#include "knowledge/DisplayRules.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/PanelTable.h"

namespace ps::fuzz {

namespace {

// The shipped knowledge file of that name, read once; an empty table when it cannot be read.
template <typename TTable>
const TTable& Shipped(const char* name) {
  // One static exists per TTable, not per name: a second call with the same type and another name
  // would return the table loaded first.
  static const std::unique_ptr<TTable> table = [name] {
    try {
      return std::make_unique<TTable>(InfoFileName(name));
    } catch (...) {
      return std::make_unique<TTable>();
    }
  }();
  return *table;
}

}  // namespace

const TModuleKnowledgeTable& ShippedModuleKnowledge() { return Shipped<TModuleKnowledgeTable>("module_table.txt"); }

const TPanelTable& ShippedPanels() { return Shipped<TPanelTable>("panel_table.txt"); }

const TDisplayRules* ShippedDisplayRules() {
  static const std::unique_ptr<TDisplayRules> rules = []() -> std::unique_ptr<TDisplayRules> {
    try {
      return std::make_unique<TDisplayRules>(InfoFileName("display_table.txt"), InfoFileName("display_tables.txt"));
    } catch (...) {
      return nullptr;
    }
  }();
  return rules.get();
}

std::string ScratchFile(const std::string& name, std::string_view data) {
  // The process id in the folder name keeps fuzz processes running side by side from overwriting
  // each other's input.
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("patchscope-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  std::string path = (folder / name).string();
  // The temporary stream closes at the end of this statement, so the data is written out before a
  // loader opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data.data(), static_cast<std::streamsize>(data.size()));
  return path;
}

}  // namespace ps::fuzz
