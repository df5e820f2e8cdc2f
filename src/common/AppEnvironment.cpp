#include "common/AppEnvironment.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ps {
namespace {

struct ApplicationNames {
  bool Initialised = false;
  std::string Directory;
  std::string BaseName;
  std::string SettingsFile;
  std::string InfoFolder;
  std::string TemplatesFolder;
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

// The data folder of that name: beside the executable (the build tree, an unpacked copy), else in
// ../share/patchscope (an install under any prefix); beside the executable when neither exists,
// so that messages name the first place looked at.
std::string DataFolder(const std::string& directory, const std::string& name) {
  std::error_code error;
  std::string beside = JoinPath(directory, name);
  if (std::filesystem::is_directory(beside, error)) return beside;
  std::filesystem::path shared = std::filesystem::path(directory).parent_path() / "share" / "patchscope" / name;
  if (std::filesystem::is_directory(shared, error)) return shared.lexically_normal().string();
  return beside;
}

// Beside the executable where that folder may be written; else in the user's configuration
// folder ($XDG_CONFIG_HOME, by default ~/.config).
std::string SettingsFileName(const std::string& directory, const std::string& baseName) {
  std::string fileName = baseName + ".INI";
  if (::access(directory.c_str(), W_OK) == 0) return JoinPath(directory, fileName);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = JoinPath(home != nullptr ? home : "", ".config");
  }
  return JoinPath(JoinPath(folder, "patchscope"), fileName);
}

}  // namespace

void InitApplicationNames() {
  ApplicationNames& names = Names();
  if (names.Initialised) return;
  std::filesystem::path exe = ExecutablePath();
  names.Directory = exe.parent_path().string();
  std::string fileName = exe.filename().string();
  names.BaseName = fileName.substr(0, fileName.find('.'));
  names.SettingsFile = SettingsFileName(names.Directory, names.BaseName);
  names.InfoFolder = DataFolder(names.Directory, "info");
  names.TemplatesFolder = DataFolder(names.Directory, "templates");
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

const std::string& InfoFolder() {
  InitApplicationNames();
  return Names().InfoFolder;
}

const std::string& TemplatesFolder() {
  InitApplicationNames();
  return Names().TemplatesFolder;
}

std::string InfoFileName(std::string_view name) { return JoinPath(InfoFolder(), name); }

std::string TemplateFileName(std::string_view name) { return JoinPath(TemplatesFolder(), name); }

}  // namespace ps
