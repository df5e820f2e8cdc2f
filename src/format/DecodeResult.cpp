/*
 * Turns the outcomes of loading and decoding into fixed names and readable sentences. Each enum
 * has two plain mappings, a camel-case name and a short text, while TDecodeEnd builds longer
 * messages that also say where decoding stopped. Those depend on Stop and ChunkIndex together: a
 * negative ChunkIndex means that there is no chunk to describe, and just Position is used.
 */
#include "format/DecodeResult.h"

#include "common/Format.h"

namespace ps {

TLoadFailure FailureOf(TLoadStatus status) {
  switch (status) {
    case TLoadStatus::TooLarge: return TLoadFailure::TooLarge;
    case TLoadStatus::BadCrc: return TLoadFailure::BadCrc;
    case TLoadStatus::TooShort: return TLoadFailure::TooShort;
    // Every status without a failure of its own lands here, so a new status reads as unreadable
    // until it gets a case.
    default: return TLoadFailure::Unreadable;
  }
}

const char* LoadFailureName(TLoadFailure failure) {
  switch (failure) {
    case TLoadFailure::Unreadable: return "unreadable";
    case TLoadFailure::TooLarge: return "tooLarge";
    case TLoadFailure::BadCrc: return "badCrc";
    case TLoadFailure::TooShort: return "tooShort";
  }
  // Reached just by a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new enumerator lacks a case.
  return "unknown";
}

const char* LoadFailureText(TLoadFailure failure) {
  switch (failure) {
    case TLoadFailure::Unreadable: return "unreadable";
    case TLoadFailure::TooLarge: return "too large";
    case TLoadFailure::BadCrc: return "CRC-16 error";
    case TLoadFailure::TooShort: return "too short";
  }
  return "unknown";
}

const char* DecodeStopName(TDecodeStop stop) {
  switch (stop) {
    case TDecodeStop::NotDecoded: return "notDecoded";
    case TDecodeStop::ReachedCrc: return "reachedCrc";
    case TDecodeStop::UnknownChunk: return "unknownChunk";
    case TDecodeStop::ChunkFailed: return "chunkFailed";
    case TDecodeStop::StreamError: return "streamError";
    case TDecodeStop::PastEnd: return "pastEnd";
  }
  return "unknown";
}

const char* DecodeStopText(TDecodeStop stop) {
  switch (stop) {
    case TDecodeStop::NotDecoded: return "no version and patch type";
    case TDecodeStop::ReachedCrc: return "reached the CRC";
    case TDecodeStop::UnknownChunk: return "chunk without a slot";
    case TDecodeStop::ChunkFailed: return "chunk not readable";
    case TDecodeStop::StreamError: return "chunk Location past the end";
    case TDecodeStop::PastEnd: return "chunk running past the CRC";
  }
  return "unknown";
}

std::string TDecodeEnd::Reason() const {
  // The two outcomes that need no place are settled first, whatever ChunkIndex holds.
  if (Stop == TDecodeStop::NotDecoded) return "the body holds no version and patch type";
  if (Stop == TDecodeStop::ReachedCrc) return "every chunk up to the CRC was decoded";
  if (ChunkIndex < 0) return "decoding stopped at bit " + std::to_string(Position);
  // Positions count bits, hence the division: type 0x69 at bit 16 gives "chunk $69 at byte 2".
  std::string where = Format("chunk $%.2x at byte %d", Chunk.Type, Chunk.Position / 8);
  switch (Stop) {
    case TDecodeStop::UnknownChunk: return where + " has no slot in a patch";
    case TDecodeStop::ChunkFailed: return where + " could not be read";
    case TDecodeStop::StreamError: return where + " has a Location beyond the end of the body";
    // Just PastEnd is left here, the other stops having returned above or in their own case.
    default: return where + " runs past the CRC";
  }
}

std::string TDecodeEnd::Note() const {
  if (Stop == TDecodeStop::NotDecoded) return "the body holds no version and patch type";
  // Given in bytes, where Reason gives bits: Position 40 is "byte 5" here and "bit 40" there.
  if (ChunkIndex < 0) return Format("decoding stopped at byte %d", Position / 8);
  std::string where = Format("decoding stopped at chunk 0x%.2x (byte %d): ", Chunk.Type, Chunk.Position / 8);
  switch (Stop) {
    case TDecodeStop::UnknownChunk: return where + "no slot of a patch takes it";
    case TDecodeStop::ChunkFailed: return where + "a record in it could not be read";
    case TDecodeStop::StreamError: return where + "its Location lies beyond the end of the body";
    default: return where + "its length runs past the CRC";
  }
}

}  // namespace ps
