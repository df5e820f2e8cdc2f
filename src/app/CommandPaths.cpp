#include "app/CommandPaths.h"

#include "common/AppEnvironment.h"

namespace ps {

TCommandPaths TCommandPaths::Installed() { return TCommandPaths{InfoFolder(), TemplatesFolder()}; }

std::string TCommandPaths::InfoFileName(const std::string& name) const { return JoinPath(InfoDirectory, name); }

}  // namespace ps
