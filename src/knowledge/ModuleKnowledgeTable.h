#pragma once
// All module types, read from the module knowledge file, in file order.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/ReportLines.h"
#include "knowledge/DateTime.h"
#include "knowledge/ModuleKnowledge.h"

namespace ps {

class TModuleKnowledgeTable {
public:
  // An empty table with a fresh header.
  TModuleKnowledgeTable() = default;
  // Reads the whole module knowledge file; fails with the reader's exceptions.
  explicit TModuleKnowledgeTable(const std::string& fileName);

  int GetCount() const { return static_cast<int>(FEntries.size()); }
  // An index outside the table is an assertion failure.
  TModuleKnowledge* GetKnowledge(int index) const;
  // The first entry with that type id, or none.
  TModuleKnowledge* FindByModuleType(int32_t moduleType) const;
  // Takes ownership; a missing entry is an assertion failure. The entry's ModuleType must not
  // change afterwards: the look-up by type is indexed when the entry is added.
  void AddKnowledge(std::unique_ptr<TModuleKnowledge> knowledge);

  void WriteModuleKnowledge(TStrings& lines) const;
  void SaveToFile(const std::string& fileName) const;

  TDateTime TimeStamp;
  std::string OSVersion;
  int32_t OSBuild = 0;

  // A type id the file gives a second entry: looked up, the first one is found.
  struct TDuplicate {
    int32_t ModuleType;
    int32_t FirstLine;
    int32_t Line;
  };
  // Read from the file, in file order.
  std::vector<TDuplicate> Duplicates;

private:
  std::vector<std::unique_ptr<TModuleKnowledge>> FEntries;
  // The first entry of each type id that fits a byte, as every module record holds one; other
  // type ids are searched for.
  std::array<TModuleKnowledge*, 256> FByByteType{};
};

}  // namespace ps
