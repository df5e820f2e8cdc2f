/*
 * Turns field values into file bytes in layers: TBitWriter packs bits, the Chunk functions put
 * type and length in front of them, and PatchFile joins header, body and CRC. The writer's Put
 * methods return the writer itself, so calls chain in the order of the fields. Chunk lengths and
 * the CRC are both stored high byte first.
 */
#include "support/FixtureWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "format/Crc16.h"

namespace ps::fixtures {

TBitWriter& TBitWriter::Put(int bits, uint32_t value) {
  FHose.Append(bits, value);
  return *this;
}

TBitWriter& TBitWriter::PutBits(const std::string& digits) {
  for (char digit : digits)
    if (digit == '0' || digit == '1') FHose.Append(1, digit == '1' ? 1 : 0);
  return *this;
}

TBitWriter& TBitWriter::PutBytes(const Bytes& bytes) {
  for (uint8_t byte : bytes) FHose.Append(8, byte);
  return *this;
}

Bytes TBitWriter::ToBytes() const {
  // Rounds up to whole bytes: 13 bits give (13 + 7) / 8 = 2 bytes.
  Bytes bytes((FHose.WritePosition + 7) / 8);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(FHose.GetBits(static_cast<int32_t>(8 * i), 8));
  return bytes;
}

// The declared length is written unchecked, so that a test can state one that does not hold. Both
// Chunk functions end up here with the real size.
Bytes ChunkWithLength(uint8_t type, uint16_t declaredLength, const Bytes& data) {
  Bytes chunk(3 + data.size());
  chunk[0] = type;
  chunk[1] = static_cast<uint8_t>(declaredLength >> 8);
  chunk[2] = static_cast<uint8_t>(declaredLength & 0xFF);
  std::copy(data.begin(), data.end(), chunk.begin() + 3);
  return chunk;
}

Bytes Chunk(uint8_t type, const Bytes& data) {
  // The length field has 16 bits, so without this check 65536 bytes would be declared as 0.
  if (data.size() > 0xFFFF) throw std::length_error("chunk data too long");
  return ChunkWithLength(type, static_cast<uint16_t>(data.size()), data);
}

Bytes Chunk(uint8_t type, const TBitWriter& data) { return Chunk(type, data.ToBytes()); }

Bytes WithCrc(const Bytes& bytes) {
  // The CRC starts at 0, so empty input gets two zero bytes.
  uint16_t crc = 0;
  for (uint8_t byte : bytes) crc = Crc16Update(crc, byte);
  Bytes result = bytes;
  result.push_back(static_cast<uint8_t>(crc >> 8));
  result.push_back(static_cast<uint8_t>(crc & 0xFF));
  return result;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes result;
  for (const Bytes& part : parts) result.insert(result.end(), part.begin(), part.end());
  return result;
}

Bytes PatchFile(const std::string& header, uint8_t version, uint8_t patchType, const std::vector<Bytes>& chunks) {
  Bytes body = {version, patchType};
  for (const Bytes& chunk : chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  Bytes file(header.begin(), header.end());
  file.push_back(0x00);
  // The CRC covers version, patch type and chunks, but neither the header text nor its NUL. A test
  // can therefore change the header without changing the CRC.
  Bytes checked = WithCrc(body);
  file.insert(file.end(), checked.begin(), checked.end());
  return file;
}

TBitHose HoseOf(const Bytes& bytes, size_t count) {
  TBitHose hose;
  // The minimum keeps the default SIZE_MAX, or a count past the end, within the bytes there are.
  hose.AppendBytes(bytes.data(), std::min(count, bytes.size()));
  hose.Reset();
  return hose;
}

void WriteFile(const std::string& fileName, const Bytes& bytes) {
  std::ofstream stream(fileName, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open also fails the write, so this one test covers both cases.
  if (!stream) throw std::runtime_error("cannot write " + fileName);
}

Bytes ReadFile(const std::string& fileName) {
  std::ifstream stream(fileName, std::ios::binary);
  if (!stream) throw std::runtime_error("cannot read " + fileName);
  return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& fileName) {
  Bytes bytes = ReadFile(fileName);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace ps::fixtures
