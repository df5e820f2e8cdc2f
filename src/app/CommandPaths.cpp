/*
 * Picks the folders a command reads from and writes to; without an output folder, names stay bare.
 */
#include "app/CommandPaths.h"

#include "common/AppEnvironment.h"

namespace ps {

TCommandPaths TCommandPaths::Installed() {
  return TCommandPaths{InfoFolder(), TemplatesFolder(), RunsFromBuildTree() ? InfoFolder() : std::string()};
}

std::string TCommandPaths::OutputFileName(const std::string& name) const {
  return OutputDirectory.empty() ? name : JoinPath(OutputDirectory, name);
}

}  // namespace ps
