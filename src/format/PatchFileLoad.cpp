/*
 * Reads a file into a reused buffer, has the patch decode it and turns whatever goes wrong into a
 * failure kind with a reason. Load opens the file and gives the descriptor to ReadFile, which owns
 * and closes it. Only after a complete read does Load touch the patch. The buffer and its length
 * are shared state, so the next load overwrites what Bytes() points to.
 */
#include "format/PatchFileLoad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "common/Format.h"
#include "format/Crc16.h"

namespace ps {
namespace {

class TFileDescriptor {
public:
  explicit TFileDescriptor(int fd) : Fd(fd) {}
  ~TFileDescriptor() {
    if (Fd >= 0) ::close(Fd);
  }
  // A copy would close the same descriptor twice.
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Fd;
};

// The CRC over the body, the bytes after the header's NUL.
uint16_t BodyCrc(std::span<const uint8_t> bytes) {
  auto nul = std::find(bytes.begin(), bytes.end(), uint8_t(0));
  // Without a NUL there is no body to sum up.
  if (nul == bytes.end()) return 0;
  return Crc16Update(0, bytes.subspan(static_cast<size_t>(nul - bytes.begin()) + 1));
}

}  // namespace

const char* LoadFailureName(TLoadFailure failure) {
  switch (failure) {
    case TLoadFailure::None: return "none";
    case TLoadFailure::Unreadable: return "unreadable";
    case TLoadFailure::TooLarge: return "tooLarge";
    case TLoadFailure::BadCrc: return "badCrc";
  }
  return "unknown";
}

const char* LoadFailureText(TLoadFailure failure) {
  switch (failure) {
    case TLoadFailure::None: return "none";
    case TLoadFailure::Unreadable: return "unreadable";
    case TLoadFailure::TooLarge: return "too large";
    case TLoadFailure::BadCrc: return "CRC-16 error";
  }
  return "unknown";
}

bool TPatchFileLoader::ReadFile(int fd, TLoadResult& result) {
  auto fail = [&](TLoadFailure failure, std::string reason) {
    result = {failure, std::move(reason)};
    return false;
  };
  TFileDescriptor file(fd);
  // errno still comes from the open call in Load, so nothing that may change it can go between the
  // two.
  if (file.Fd < 0) return fail(TLoadFailure::Unreadable, std::strerror(errno));
  // Reads up to the size limit; only a read that fails, gives nothing or reaches the limit asks what
  // the file is, which spares a call for every file of a library.
  constexpr auto kLimit = static_cast<size_t>(TAbstractPatch::kSizeLimit);
  // From here on a failed read leaves Bytes() empty instead of showing the previous file.
  FLength = 0;
  FBuffer.resize(kLimit);
  size_t done = 0;
  int readError = 0;
  while (done < kLimit) {
    ssize_t n = ::read(file.Fd, FBuffer.data() + done, kLimit - done);
    // A signal interrupted the read before it gave data; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = errno;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // A file of 102399 bytes ends with one byte of room left and skips this block. An empty regular
  // file passes through it and succeeds with length 0, which leaves the verdict to the decoder.
  if (readError != 0 || done == 0 || done == kLimit) {
    struct stat info {};
    if (::fstat(file.Fd, &info) != 0) return fail(TLoadFailure::Unreadable, std::strerror(errno));
    // The file type is asked before the read error is reported: a directory opens but fails to
    // read, and "not a regular file" says more than the read's own message.
    if (!S_ISREG(info.st_mode)) return fail(TLoadFailure::Unreadable, "not a regular file");
    if (info.st_size >= TAbstractPatch::kSizeLimit)
      return fail(TLoadFailure::TooLarge, Format("file of %d bytes is too large (the limit is %d bytes)",
                                                 int64_t(info.st_size), TAbstractPatch::kSizeLimit - 1));
    if (readError != 0) return fail(TLoadFailure::Unreadable, std::strerror(readError));
  }
  FLength = done;
  return true;
}

TLoadResult TPatchFileLoader::Load(TPatch& patch, const std::string& fileName, int folder,
                                   const char* nameInFolder) {
  TLoadResult result;
  int fd = folder >= 0 ? ::openat(folder, nameInFolder, O_RDONLY | O_CLOEXEC)
                       : ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (!ReadFile(fd, result)) return result;
  patch.PatchName = fileName;
  // From here a failure can leave the patch partly filled, with its name already set. A false
  // result is reported as a CRC error, an exception as unreadable, so no standard exception from
  // decoding reaches the caller.
  try {
    if (!patch.LoadFromBytes(Bytes()))
      result = {TLoadFailure::BadCrc, Format("CRC-16 of the body is 0x%.4x, not 0", BodyCrc(Bytes()))};
  } catch (const std::exception& error) {
    result = {TLoadFailure::Unreadable, error.what()};
  }
  return result;
}

}  // namespace ps
