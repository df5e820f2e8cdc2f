#pragma once
// Reads a patch or performance file into memory: the one place where the program opens one. Only a
// regular file below the size limit is read; every other case says why it was not.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/DecodeResult.h"

namespace ps {

// The path that stands for standard input: one file read from there, whatever it is.
inline constexpr std::string_view kStandardInput = "-";

// Where a file is: its path, and for a file found in a folder search the folder, held open while
// its files are read, and the file's name within it. Opening the name within the folder spares the
// kernel the walk along the whole path for every file of a library.
struct TFileLocation {
  std::string_view Path;
  int Folder = -1;
  const char* NameInFolder = nullptr;
};

class TFileLoader {
public:
  // The whole file is read, or one of Missing, NotRegularFile, TooLarge and Unreadable tells why
  // not, with the reason for people in reason. Only a regular file is read, but for standard input.
  TLoadStatus Read(const TFileLocation& file, std::string& reason);
  // The bytes of the file read last.
  std::span<const uint8_t> Bytes() const { return {FBuffer.data(), FLength}; }

private:
  // Up to the size limit from fd; false with the reason when the read fails.
  bool ReadUpToLimit(int fd, size_t expected, TLoadStatus& status, std::string& reason);

  // Room for the largest file that loads, made once, so that a file is not zero-filled first.
  std::vector<uint8_t> FBuffer;
  size_t FLength = 0;
};

}  // namespace ps
