#include "common/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/Errors.h"

namespace ps {
namespace {

struct TOpenFile {
  explicit TOpenFile(int fd) : Fd(fd) {}
  ~TOpenFile() {
    if (Fd >= 0) ::close(Fd);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  int Fd;
};

// The file a path leads to: the path itself unless it is a symbolic link, else where its links
// lead, also when the last of them names no file yet.
std::string FollowLinks(const std::string& fileName) {
  std::string path = fileName;
  for (int links = 0;; ++links) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    if (links == 40) throw EInOutError(ELOOP, fileName);
    std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) throw EInOutError(errno, fileName);
    target.resize(static_cast<size_t>(length));
    if (target.empty() || target[0] != '/') {
      size_t slash = path.rfind('/');
      target = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
    }
    path = std::move(target);
  }
}

// Read once: reading the mask means setting it for a moment, and threads that write files at the
// same time must not take that moment's mask for good.
mode_t ProcessUmask() {
  static const mode_t mask = [] {
    mode_t old = ::umask(0);
    ::umask(old);
    return old;
  }();
  return mask;
}

// The mode of the file replaced, or what a new file gets; refuses what is no regular file.
mode_t ModeForReplacing(const std::string& target, const std::string& fileName, bool& exists) {
  struct stat existing {};
  exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    if (!S_ISREG(existing.st_mode)) throw EInOutError(EINVAL, fileName, "not a regular file");
    return existing.st_mode & 07777;
  }
  return 0666 & ~ProcessUmask();
}

// An unnamed file is named through its link in /proc, which a chroot or a container may lack.
bool CanNameUnnamedFiles() {
  static const bool can = ::access("/proc/self/fd", F_OK) == 0;
  return can;
}

void WriteAll(int fd, std::string_view text, const std::string& fileName) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw EInOutError(errno, fileName);
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

std::string ReadTextFile(const std::string& fileName) {
  // Opened without blocking and read only when regular: a pipe or a device named for a knowledge
  // file or a template must not stall the program.
  TOpenFile file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Fd < 0) throw EFOpenError(fileName, errno);
  struct stat info {};
  if (::fstat(file.Fd, &info) != 0) throw EFOpenError(fileName, errno);
  if (!S_ISREG(info.st_mode)) throw EFOpenError(fileName, "not a regular file");
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(file.Fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      throw EFOpenError(fileName, errno);
    }
    text.append(buffer, static_cast<size_t>(count));
  }
  return text;
}

TReplacingFile::TReplacingFile(const std::string& fileName, TFlush flush)
    : FFileName(fileName), FTarget(FollowLinks(fileName)), FFlush(flush) {
  FMode = ModeForReplacing(FTarget, fileName, FReplaces);
  // A file without a name until it is complete: where the folder's file system has such files, a
  // new file then takes one step in its folder rather than two, which lets many writers into one
  // folder at once.
  size_t slash = FTarget.rfind('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : FTarget.substr(0, slash);
  if (CanNameUnnamedFiles()) {
    FFd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (FFd >= 0) return;
  }
  FTempName = TempName();
  FFd = ::mkstemp(FTempName.data());
  if (FFd < 0) throw EInOutError(errno, fileName);
}

TReplacingFile::~TReplacingFile() {
  if (FFd < 0) return;
  ::close(FFd);
  if (!FTempName.empty()) ::unlink(FTempName.c_str());
}

void TReplacingFile::Write(std::string_view text) { WriteAll(FFd, text, FFileName); }

std::string TReplacingFile::TempName() const { return FTarget + ".tmp-XXXXXX"; }

void TReplacingFile::Commit() {
  bool flush = FReplaces || FFlush == TFlush::Now;
  if (::fchmod(FFd, FMode) != 0 || (flush && ::fsync(FFd) != 0)) throw EInOutError(errno, FFileName);
  if (FTempName.empty()) NameUnnamed();
  int closed = ::close(FFd);
  FFd = -1;
  if (closed != 0 || (!FTempName.empty() && ::rename(FTempName.c_str(), FTarget.c_str()) != 0)) {
    int error = errno;
    if (!FTempName.empty()) ::unlink(FTempName.c_str());
    throw EInOutError(error, FFileName);
  }
}

void TReplacingFile::NameUnnamed() {
  std::string self = "/proc/self/fd/" + std::to_string(FFd);
  // A new file gets its name at once; a file replaced is renamed over, so that it never goes missing.
  if (!FReplaces && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FTarget.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (!FReplaces && errno != EEXIST) throw EInOutError(errno, FFileName);
  for (int attempt = 0; attempt < 100; ++attempt) {
    FTempName = TempName();
    // mkstemp's letters, for a name that is free now; the link is made under it.
    int probe = ::mkstemp(FTempName.data());
    if (probe < 0) throw EInOutError(errno, FFileName);
    ::close(probe);
    ::unlink(FTempName.c_str());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FTempName.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) break;
  }
  int error = errno;
  FTempName.clear();
  throw EInOutError(error, FFileName);
}

void SaveTextToFile(const std::string& fileName, std::string_view text, TFlush flush) {
  TReplacingFile file(fileName, flush);
  file.Write(text);
  file.Commit();
}

void SyncFileSystem(const std::string& folder) {
  TOpenFile file(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (file.Fd < 0 || ::syncfs(file.Fd) != 0) throw EInOutError(errno, folder);
}

}  // namespace ps
