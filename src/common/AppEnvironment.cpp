#include "common/AppEnvironment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/Errors.h"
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

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(errno);
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
}

mode_t NewFileMode(const std::string& fileName) {
  struct stat existing;
  if (::stat(fileName.c_str(), &existing) == 0) return existing.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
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

void SaveTextToFile(const std::string& fileName, std::string_view text) {
  std::string tempName = fileName + ".tmp-XXXXXX";
  int fd = ::mkstemp(tempName.data());
  if (fd < 0) throw EInOutError(errno);
  try {
    WriteAll(fd, text);
    if (::fchmod(fd, NewFileMode(fileName)) != 0 || ::fsync(fd) != 0) throw EInOutError(errno);
    if (::close(fd) != 0) {
      fd = -1;
      throw EInOutError(errno);
    }
    fd = -1;
    if (::rename(tempName.c_str(), fileName.c_str()) != 0) throw EInOutError(errno);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempName.c_str());
    throw;
  }
}

}  // namespace ps
