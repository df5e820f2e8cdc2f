#pragma once
#include <string>

namespace ps {

// The whole content of a file; EFOpenError with the system's reason when it cannot be opened or
// read (a folder given for a file fails at the read).
std::string ReadTextFile(const std::string& fileName);

}  // namespace ps
