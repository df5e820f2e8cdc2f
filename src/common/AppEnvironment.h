#pragma once
// Where the program finds what it reads and writes: its data folders beside the executable (the
// build tree) or in ../share/patchscope (an install), its settings beside the executable of a build
// tree or in the user's configuration folder.
#include <string>
#include <string_view>

namespace ps {

// Computes the application directory, the executable base name and the settings file name from
// the running executable's real path. Runs once at start-up; later calls do nothing.
void InitApplicationNames();

// The executable's directory without its trailing path delimiter.
const std::string& ApplicationDirectory();
// Whether the program runs from a build tree (or an unpacked copy): its "info" folder lies beside
// it. An installed program finds its data in ../share/patchscope instead, which is not the user's
// to write into.
bool RunsFromBuildTree();
// Executable base name (up to its first ".") + ".INI": SettingsFileIn the application directory.
const std::string& IniFileName();
// The settings file of a program in directory: beside it in a build tree, else in
// $XDG_CONFIG_HOME/patchscope (by default ~/.config/patchscope), whoever runs it.
std::string SettingsFileIn(const std::string& directory, const std::string& baseName);
// The folders "info" and "templates": beside the executable, else ../share/patchscope/info and
// ../share/patchscope/templates relative to it, else (neither there) beside the executable.
const std::string& InfoFolder();
const std::string& TemplatesFolder();

// directory + "/" + name, the delimiter added only where directory does not end in one.
std::string JoinPath(std::string_view directory, std::string_view name);
std::string InfoFileName(std::string_view name);
std::string TemplateFileName(std::string_view name);

}  // namespace ps
