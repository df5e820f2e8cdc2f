#pragma once
#include <string>
#include <string_view>

namespace ps {

// The whole content of a file; EFOpenError with the reason when it cannot be opened or read, or is
// no regular file (a folder, a pipe, a device).
std::string ReadTextFile(const std::string& fileName);

// Writes text as the whole content of the file. A symbolic link is followed to the file it names,
// which is what is replaced; the link stays. The text goes to a new file beside that file, with
// its mode, and replaces it only when complete. A target that exists but is no regular file (a
// device, a pipe, a folder) is refused. On failure the target is unchanged and EInOutError tells
// the file and the reason.
void SaveTextToFile(const std::string& fileName, std::string_view text);

}  // namespace ps
