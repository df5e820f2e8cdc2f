/*
 * Brings a file or standard input into one reused buffer and turns each obstacle into a status
 * with a text. Read opens the file, checks its type and size on the open descriptor, and leaves
 * the reading to ReadUpToLimit. The buffer is exactly as large as the limit, so a full one means
 * that the input is too large. FLength says how much of the buffer counts and is set only after a
 * read that succeeded.
 */
#include "format/FileLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Format.h"
#include "format/AbstractPatch.h"

namespace ps {
namespace {

// Closes the descriptor on every return path of Read. It cannot be copied, since two owners would
// close the same number twice. Standard input is not put in one and so stays open.
class TFileDescriptor {
public:
  explicit TFileDescriptor(int fd) : Fd(fd) {}
  ~TFileDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  const int Fd;
};

// Without blocking: a pipe or a device must not hold the program up before it is refused.
int Open(const TFileLocation& file) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (file.Folder >= 0) return ::openat(file.Folder, file.NameInFolder, kFlags);
  // The path is a view that need not end in a zero byte, so it is copied into a string for the
  // call.
  return ::open(std::string(file.Path).c_str(), kFlags);
}

// "at least" for standard input, which is not read beyond the limit.
std::string TooLargeText(std::string_view atLeast, int64_t size) {
  return Format("file of %s%d bytes is too large (the limit is %d bytes)", atLeast.empty() ? "" : "at least ", size,
                TAbstractPatch::kSizeLimit - 1);
}

}  // namespace

bool TFileLoader::ReadUpToLimit(int fd, size_t expected, TLoadStatus& status, std::string& reason) {
  constexpr auto kLimit = static_cast<size_t>(TAbstractPatch::kSizeLimit);
  // Zero-fills on the first call only; later the size is already right and the old bytes stay
  // until overwritten.
  FBuffer.resize(kLimit);
  size_t done = 0;
  // A regular file gives its whole size in one read; more reads only where it changes meanwhile.
  while (done < kLimit) {
    ssize_t n = ::read(fd, FBuffer.data() + done, kLimit - done);
    // A signal came before any byte was read, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = TLoadStatus::Unreadable;
      reason = std::strerror(errno);
      return false;
    }
    // The end came before the expected size, as in a file that shrank; what was read is accepted.
    if (n == 0) break;
    done += static_cast<size_t>(n);
    // Saves the extra read that would only report the end of the file.
    if (done == expected) break;
  }
  FLength = done;
  return true;
}

TLoadStatus TFileLoader::Read(const TFileLocation& location, std::string& reason) {
  auto fail = [&](TLoadStatus status, std::string text) {
    reason = std::move(text);
    return status;
  };
  FLength = 0;
  constexpr auto kLimit = static_cast<size_t>(TAbstractPatch::kSizeLimit);
  TLoadStatus status = TLoadStatus::Loaded;
  if (location.Folder < 0 && location.Path == kStandardInput) {
    // No read can reach SIZE_MAX bytes, so only the end of the input or the limit stops the loop.
    if (!ReadUpToLimit(STDIN_FILENO, SIZE_MAX, status, reason)) return status;
    if (FLength == kLimit) return fail(TLoadStatus::TooLarge, TooLargeText("at least", FLength));
    reason.clear();
    return TLoadStatus::Loaded;
  }
  TFileDescriptor file(Open(location));
  if (file.Fd < 0) return fail(errno == ENOENT ? TLoadStatus::Missing : TLoadStatus::Unreadable, std::strerror(errno));
  struct stat info {};
  // Asks the open descriptor and not the path, so the answer is about the very file that is read
  // even if the path is replaced meanwhile.
  if (::fstat(file.Fd, &info) != 0) return fail(TLoadStatus::Unreadable, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fail(TLoadStatus::NotRegularFile, "not a regular file");
  if (info.st_size >= TAbstractPatch::kSizeLimit) return fail(TLoadStatus::TooLarge, TooLargeText("", info.st_size));
  if (!ReadUpToLimit(file.Fd, static_cast<size_t>(info.st_size), status, reason)) return status;
  if (FLength == kLimit) {
    // It grew while it was read.
    if (::fstat(file.Fd, &info) != 0) info.st_size = static_cast<off_t>(FLength);
    FLength = 0;
    return fail(TLoadStatus::TooLarge, TooLargeText("", info.st_size));
  }
  reason.clear();
  return TLoadStatus::Loaded;
}

}  // namespace ps
