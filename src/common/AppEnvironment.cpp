#include "common/AppEnvironment.h"

#include <filesystem>

#include "report/ReportLines.h"

namespace ps {
namespace {

struct ApplicationNames {
  bool Initialised = false;
  std::string Directory;
  std::string BaseName;
  std::string SettingsFile;
};

ApplicationNames& Names() {
  static ApplicationNames names;
  return names;
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) path = std::filesystem::current_path() / "patchscope";
  return path;
}

}  // namespace

void InitApplicationNames() {
  ApplicationNames& names = Names();
  if (names.Initialised) return;
  std::filesystem::path exe = ExecutablePath();
  names.Directory = exe.parent_path().string();
  std::string fileName = exe.filename().string();
  names.BaseName = fileName.substr(0, fileName.find('.'));
  names.SettingsFile = JoinPath(names.Directory, names.BaseName + ".INI");
  IndentString(0);
  names.Initialised = true;
}

const std::string& ApplicationDirectory() {
  InitApplicationNames();
  return Names().Directory;
}

const std::string& IniFileName() {
  InitApplicationNames();
  return Names().SettingsFile;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string InfoFileName(std::string_view name) { return JoinPath(JoinPath(ApplicationDirectory(), "info"), name); }

std::string TemplateFileName(std::string_view name) {
  return JoinPath(JoinPath(ApplicationDirectory(), "templates"), name);
}

}  // namespace ps
