#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

// The whole content of a file; EFOpenError with the reason when it cannot be opened or read, or is
// no regular file (a folder, a pipe, a device).
std::string ReadTextFile(const std::string& fileName);

// When a file reaches the disk. Now: Commit flushes it. Later: a new file is left to the next
// SyncFileSystem of its folder, so that a run writing many files waits for the disk once; a file
// that replaces one is flushed all the same before it takes the old one's place, so the old file is
// never lost.
enum class TFlush : uint8_t { Now, Later };

// A file written anew beside the one it replaces, which it replaces only when Commit is called
// after the last Write: until then, and after any failure, the old file stays as it was. Symbolic
// links are followed as SaveTextToFile follows them; failures raise EInOutError.
class TReplacingFile {
public:
  explicit TReplacingFile(const std::string& fileName, TFlush flush = TFlush::Now);
  // Without a Commit the new file is removed.
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  void Write(std::string_view text);
  // Flushes the new file to the disk and puts it in the old one's place.
  void Commit();

private:
  std::string TempName() const;
  // Gives the unnamed new file its name: the target's, or a temporary one to rename over it.
  void NameUnnamed();

  std::string FFileName;
  std::string FTarget;
  // Of the new file while it has one; empty while it is unnamed.
  std::string FTempName;
  unsigned FMode = 0;
  bool FReplaces = false;
  TFlush FFlush;
  int FFd = -1;
};

// Writes text as the whole content of the file. A symbolic link is followed to the file it names,
// which is what is replaced; the link stays. The text goes to a new file beside that file, with
// its mode, and replaces it only when complete. A target that exists but is no regular file (a
// device, a pipe, a folder) is refused. On failure the target is unchanged and EInOutError tells
// the file and the reason.
void SaveTextToFile(const std::string& fileName, std::string_view text, TFlush flush = TFlush::Now);

// Flushes every file written on the file system the folder lies on to the disk; EInOutError
// naming the folder when that fails, a write of the files included.
void SyncFileSystem(const std::string& folder);

}  // namespace ps
