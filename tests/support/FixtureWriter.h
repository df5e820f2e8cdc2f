#pragma once
// Builds chunks and whole patch files bit by bit, so a test states the bits it feeds.
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "bitstream/BitHose.h"

namespace ps::fixtures {

using Bytes = std::vector<uint8_t>;

class TBitWriter {
public:
  // Appends the low `bits` bits of value, most significant first (bits up to 32).
  TBitWriter& Put(int bits, uint32_t value);
  // Appends a string of '0' and '1'; blanks are ignored.
  TBitWriter& PutBits(const std::string& digits);
  TBitWriter& PutBytes(const Bytes& bytes);
  int BitCount() const { return FHose.WritePosition; }
  // The bits so far, the last byte filled up with zero bits.
  Bytes ToBytes() const;

private:
  TBitHose FHose;
};

// A chunk: type byte, 16-bit length of the data in bytes, the data.
Bytes Chunk(uint8_t type, const Bytes& data);
Bytes Chunk(uint8_t type, const TBitWriter& data);
// A chunk whose declared length differs from the data that follows.
Bytes ChunkWithLength(uint8_t type, uint16_t declaredLength, const Bytes& data);

// The header text, its NUL, the body (version, patch type, chunks) and the body's CRC.
Bytes PatchFile(const std::string& header, uint8_t version, uint8_t patchType, const std::vector<Bytes>& chunks);
// The bytes followed by their CRC-16, high byte first.
Bytes WithCrc(const Bytes& bytes);
Bytes Concat(std::initializer_list<Bytes> parts);

// A bit buffer holding the first count bytes (all of them by default), ready to be read from 0.
TBitHose HoseOf(const Bytes& bytes, size_t count = SIZE_MAX);

void WriteFile(const std::string& fileName, const Bytes& bytes);
// The whole file; a file that cannot be read throws.
Bytes ReadFile(const std::string& fileName);
std::string ReadText(const std::string& fileName);

}  // namespace ps::fixtures
