#include "patch/Crc16.h"

#include <array>

namespace ps {
namespace {

constexpr uint16_t Crc16Step(uint16_t crc, uint8_t byte) {
  uint16_t t = static_cast<uint16_t>((((crc >> 8) ^ byte) & 0xFF) << 8);
  uint16_t h = 0;
  for (int bit = 0; bit < 8; ++bit) {
    h = ((h ^ t) & 0x8000) ? static_cast<uint16_t>((h << 1) ^ 0x1021) : static_cast<uint16_t>(h << 1);
    t = static_cast<uint16_t>(t << 1);
  }
  return static_cast<uint16_t>((crc << 8) ^ h);
}

constexpr int kSlices = 16;
using TCrcTables = std::array<std::array<uint16_t, 256>, kSlices>;

// Table k holds the CRC of byte i followed by k zero bytes, so that sixteen bytes are taken with
// sixteen independent look-ups instead of a chain of sixteen.
constexpr TCrcTables MakeTables() {
  TCrcTables tables{};
  for (int i = 0; i < 256; ++i) tables[0][i] = Crc16Step(static_cast<uint16_t>(i << 8), 0);
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) {
      uint16_t previous = tables[k - 1][i];
      tables[k][i] = static_cast<uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
    }
  return tables;
}

constexpr TCrcTables kCrcTables = MakeTables();

uint16_t ByteStep(uint16_t crc, uint8_t byte) {
  return static_cast<uint16_t>((crc << 8) ^ kCrcTables[0][((crc >> 8) ^ byte) & 0xFF]);
}

}  // namespace

uint16_t Crc16Update(uint16_t crc, uint8_t byte) { return ByteStep(crc, byte); }

uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  // The 16 CRC bits fold into the first two bytes of each group.
  for (; left >= kSlices; left -= kSlices, p += kSlices) {
    uint16_t folded = static_cast<uint16_t>(kCrcTables[15][p[0] ^ (crc >> 8)] ^ kCrcTables[14][p[1] ^ (crc & 0xFF)]);
    for (int k = 2; k < kSlices; ++k) folded ^= kCrcTables[kSlices - 1 - k][p[k]];
    crc = folded;
  }
  for (; left > 0; --left, ++p) crc = ByteStep(crc, *p);
  return crc;
}

}  // namespace ps
