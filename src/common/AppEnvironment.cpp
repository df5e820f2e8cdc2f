/*
 * Works out, from the real path of the running executable, where the data folders and the settings
 * file lie, and keeps the answers in one record shared by the whole process. The getters for that
 * record call InitApplicationNames first, so callers need not do it themselves. JoinPath builds
 * the paths as plain text, and InfoFileName and TemplateFileName return a path without looking
 * whether the file exists.
 */
#include "common/AppEnvironment.h"

#include <cstdlib>
#include <filesystem>

namespace ps {
namespace {

struct ApplicationNames {
  bool Initialised = false;
  std::string Directory;
  std::string BaseName;
  std::string SettingsFile;
  bool BuildTree = false;
  std::string InfoFolder;
  std::string TemplatesFolder;
};

// The record is built on the first call, so the getters also work while other static objects are
// still being constructed.
ApplicationNames& Names() {
  static ApplicationNames names;
  return names;
}

std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable link a made-up name in the current folder stands in, so that a directory
  // and a base name can still be derived.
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
  // The directory has no trailing delimiter, so parent_path drops its last folder: /usr/bin leads
  // to /usr/share/patchscope/info.
  std::filesystem::path shared = std::filesystem::path(directory).parent_path() / "share" / "patchscope" / name;
  if (std::filesystem::is_directory(shared, error)) return shared.lexically_normal().string();
  return beside;
}

// The "info" folder beside the program's folder.
bool IsBuildTree(const std::string& directory) {
  std::error_code error;
  return std::filesystem::is_directory(JoinPath(directory, "info"), error);
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
std::string ConfigurationFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  // Without HOME this gives "/.config", as JoinPath turns an empty directory into the root.
  return JoinPath(home != nullptr ? home : "", ".config");
}

}  // namespace

void InitApplicationNames() {
  ApplicationNames& names = Names();
  if (names.Initialised) return;
  std::filesystem::path exe = ExecutablePath();
  names.Directory = exe.parent_path().string();
  std::string fileName = exe.filename().string();
  // Without a dot, find gives npos and substr takes the whole name; "tool.bin.old" gives "tool".
  names.BaseName = fileName.substr(0, fileName.find('.'));
  names.BuildTree = IsBuildTree(names.Directory);
  names.SettingsFile = SettingsFileIn(names.Directory, names.BaseName);
  names.InfoFolder = DataFolder(names.Directory, "info");
  names.TemplatesFolder = DataFolder(names.Directory, "templates");
  // Set last, so that a call cut short by an exception is started over by the next one.
  names.Initialised = true;
}

const std::string& ApplicationDirectory() {
  InitApplicationNames();
  return Names().Directory;
}

bool RunsFromBuildTree() {
  InitApplicationNames();
  return Names().BuildTree;
}

std::string SettingsFileIn(const std::string& directory, const std::string& baseName) {
  std::string fileName = baseName + ".INI";
  if (IsBuildTree(directory)) return JoinPath(directory, fileName);
  return JoinPath(JoinPath(ConfigurationFolder(), "patchscope"), fileName);
}

const std::string& IniFileName() {
  InitApplicationNames();
  return Names().SettingsFile;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // An empty directory counts as lacking the delimiter, so the result is an absolute path and not
  // a relative one.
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
