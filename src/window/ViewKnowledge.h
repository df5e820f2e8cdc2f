#pragma once
// The knowledge tables that a view of the window decodes with, read from the knowledge files and
// read again only when a file has changed. They are the view's own: the window's commands replace
// their tables whenever they run, and a view or a thread must not hold on to those.
#include <filesystem>
#include <memory>
#include <string>

#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {

class TViewKnowledge {
public:
  explicit TViewKnowledge(std::string infoDirectory) : FInfoDirectory(std::move(infoDirectory)) {}

  // Reads the tables when they are not read yet or a file changed since; false (with the reason)
  // when they cannot be read. The tables stay until the next Refresh that reads them anew.
  bool Refresh(std::string& reason);
  const TModuleKnowledgeTable* ModuleTable() const { return FModules.get(); }
  const TParamKnowledgeTable* ParamTable() const { return FParams.get(); }

private:
  std::string FInfoDirectory;
  std::unique_ptr<TModuleKnowledgeTable> FModules;
  std::unique_ptr<TParamKnowledgeTable> FParams;
  std::filesystem::file_time_type FModulesTime{}, FParamsTime{};
};

}  // namespace ps
