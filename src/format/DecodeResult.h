#pragma once
// What became of one file: whether it was read and why not, the chunks of its body found by one
// walk, and where the decoding of those chunks ended. The window, the command line and every output
// take their outcome from it.
#include <cstddef>
#include <string>
#include <vector>

#include "format/ChunkWalk.h"

namespace ps {

enum class TLoadStatus {
  Loaded,
  Missing,         // no such file
  NotRegularFile,  // a folder, a device, a pipe
  TooLarge,        // 102400 bytes or more
  Unreadable,      // it could not be opened or read
  BadCrc,          // the CRC-16 over the body is not 0
  TooShort,        // no room in the body for the version, the patch type and the CRC
};

// How a failed load is counted in a summary: missing, irregular and unreadable files together.
enum class TLoadFailure { Unreadable, TooLarge, BadCrc, TooShort };
TLoadFailure FailureOf(TLoadStatus status);
// The name of a failure kind in the JSON documents ("badCrc").
const char* LoadFailureName(TLoadFailure failure);
// The same for people ("CRC-16 error").
const char* LoadFailureText(TLoadFailure failure);

// Why the chunk loop ended.
enum class TDecodeStop {
  NotDecoded,    // no chunk loop ran: the version and patch type could not be read
  ReachedCrc,    // every chunk up to the CRC was decoded
  UnknownChunk,  // a type byte, a Location or a fourth 0x5B chunk without a slot
  ChunkFailed,   // a chunk's read returned false
  StreamError,   // a peek ran past the stored body
  PastEnd,       // the last chunk's declared length ran past the CRC
};
// The name of a stop in the JSON documents ("unknownChunk").
const char* DecodeStopName(TDecodeStop stop);
// The same for people ("chunk without a slot").
const char* DecodeStopText(TDecodeStop stop);

// Where one chunk loop ended: of a file, or of one slot of a performance.
struct TDecodeEnd {
  TDecodeStop Stop = TDecodeStop::NotDecoded;
  // The chunk the loop stopped at, by its index in the file's chunk list; -1 when it stopped at none.
  int ChunkIndex = -1;
  TChunkSpan Chunk;
  // The bit position in the file's body where the loop ended: the end of the last chunk it took,
  // or the start of the chunk whose header it could not look at.
  int32_t Position = 0;

  bool Complete() const { return Stop == TDecodeStop::ReachedCrc; }
  // For people: "chunk $4D at byte 487 could not be read".
  std::string Reason() const;
  // Where and why, for a line about the file: "decoding stopped at chunk 0x4D (byte 487): a record
  // in it could not be read".
  std::string Note() const;
};

class TDecodeResult {
public:
  explicit operator bool() const { return Status == TLoadStatus::Loaded; }
  // Whether the file's bytes were read, so that its size, header and body are known.
  bool BytesRead() const {
    return Status == TLoadStatus::Loaded || Status == TLoadStatus::BadCrc || Status == TLoadStatus::TooShort;
  }

  TLoadStatus Status = TLoadStatus::Missing;
  // Why the file was not loaded, for people; empty when it was.
  std::string Reason;
  size_t FileSize = 0;
  // The chunks of the body in file order, when loaded.
  std::vector<TChunkSpan> Chunks;
  TDecodeEnd End;
  // Why a file that claims to be a performance is not decoded by slots.
  std::string LayoutNote;
  // A file whose CRC is wrong, decoded as asked all the same (see TAbstractPatch::CrcMismatch).
  bool CrcIgnored = false;
};

}  // namespace ps
