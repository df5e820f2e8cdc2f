#include "app/CommandPaths.h"

#include "common/AppEnvironment.h"

namespace ps {

TCommandPaths TCommandPaths::BesideExecutable() {
  return TCommandPaths{JoinPath(ApplicationDirectory(), "info"), JoinPath(ApplicationDirectory(), "templates")};
}

std::string TCommandPaths::InfoFileName(const std::string& name) const { return JoinPath(InfoDirectory, name); }

std::string TCommandPaths::TemplateFileName(const std::string& name) const {
  return JoinPath(TemplatesDirectory, name);
}

}  // namespace ps
