/*
 * Loads the two knowledge tables as a pair and keeps them until the write time of either file
 * differs from the one stored at the last successful load.
 */
#include "window/ViewKnowledge.h"

#include <exception>

#include "common/AppEnvironment.h"

namespace ps {

bool TViewKnowledge::Refresh(std::string& reason) {
  std::string moduleFile = JoinPath(FInfoDirectory, "module_table.txt");
  std::string paramFile = JoinPath(FInfoDirectory, "param_table.txt");
  std::error_code error;
  auto modulesTime = std::filesystem::last_write_time(moduleFile, error);
  auto paramsTime = std::filesystem::last_write_time(paramFile, error);
  if (FModules && FParams && modulesTime == FModulesTime && paramsTime == FParamsTime) return true;
  try {
    // Both tables are built in locals first, so a throw from either constructor leaves the old
    // pair and its times untouched.
    auto modules = std::make_unique<TModuleKnowledgeTable>(moduleFile);
    auto params = std::make_unique<TParamKnowledgeTable>(paramFile);
    FModules = std::move(modules);
    FParams = std::move(params);
    FModulesTime = modulesTime;
    FParamsTime = paramsTime;
    return true;
  } catch (const std::exception& failure) {
    reason = failure.what();
    return false;
  }
}

}  // namespace ps
