#pragma once
// All value types, read from the parameter knowledge file and sorted by RangeType.
#include <memory>
#include <string>
#include <vector>

#include "knowledge/DateTime.h"
#include "knowledge/ParamKnowledge.h"

namespace ps {

class TParamKnowledgeTable {
public:
  TParamKnowledgeTable() = default;
  // Reads the whole parameter knowledge file, then sorts it; fails with the reader's exceptions.
  explicit TParamKnowledgeTable(const std::string& fileName);

  int GetCount() const { return static_cast<int>(FEntries.size()); }
  // None for an index outside the table.
  TParamKnowledge* GetKnowledge(int index) const;
  // Takes ownership; a missing entry is an assertion failure.
  void AddKnowledge(std::unique_ptr<TParamKnowledge> knowledge);
  void SortByRangeType();

  TDateTime TimeStamp;
  std::string OSVersion;
  int32_t OSBuild = 0;

private:
  std::vector<std::unique_ptr<TParamKnowledge>> FEntries;
};

}  // namespace ps
