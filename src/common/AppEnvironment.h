#pragma once
// Where the program finds what it reads and writes: everything lives beside its executable.
#include <string>
#include <string_view>

namespace ps {

// Computes the application directory, the executable base name and the settings file name from
// the running executable's real path. Runs once at start-up; later calls do nothing.
void InitApplicationNames();

// The executable's directory without its trailing path delimiter.
const std::string& ApplicationDirectory();
// Application directory + executable base name (up to its first ".") + ".INI".
const std::string& IniFileName();

// directory + "/" + name, the delimiter added only where directory does not end in one.
std::string JoinPath(std::string_view directory, std::string_view name);
std::string InfoFileName(std::string_view name);
std::string TemplateFileName(std::string_view name);

}  // namespace ps
