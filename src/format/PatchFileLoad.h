#pragma once
// Loads one patch or performance file and says why when it cannot: the batch commands name the
// reason of every file that fails, where the window only says "Could not parse patch".
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/Patch.h"

namespace ps {

enum class TLoadFailure {
  None,
  Unreadable,  // missing, not a regular file, or a read error
  TooLarge,    // 102400 bytes or more
  BadCrc,      // the CRC-16 over the body is not 0
};

struct TLoadResult {
  TLoadFailure Failure = TLoadFailure::None;
  std::string Reason;
  bool Ok() const { return Failure == TLoadFailure::None; }
};

// Reads files into one reused buffer and hands them to TAbstractPatch::LoadFromBytes, which runs
// the same steps as LoadFromFile.
class TPatchFileLoader {
public:
  // On success the patch holds the decoded file with PatchName set to fileName; on failure the
  // reason, and the patch may hold a partial load.
  TLoadResult Load(TPatch& patch, const std::string& fileName) { return Load(patch, fileName, -1, nullptr); }
  // The same for a file opened by its name within an open folder (folder >= 0); fileName is still
  // the name the patch and the messages give.
  TLoadResult Load(TPatch& patch, const std::string& fileName, int folder, const char* nameInFolder);
  // The bytes of the last file read.
  std::span<const uint8_t> Bytes() const { return {FBuffer.data(), FLength}; }

private:
  bool ReadFile(int fd, TLoadResult& result);

  // Room for the largest file that loads, made once, so that a file is not zero-filled first.
  std::vector<uint8_t> FBuffer;
  size_t FLength = 0;
};

// The name of a failure kind in the JSON documents ("badCrc").
const char* LoadFailureName(TLoadFailure failure);
// The same for people ("CRC-16 error").
const char* LoadFailureText(TLoadFailure failure);

}  // namespace ps
