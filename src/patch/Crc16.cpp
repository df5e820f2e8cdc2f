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

constexpr std::array<uint16_t, 256> MakeTable() {
  std::array<uint16_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = Crc16Step(static_cast<uint16_t>(i << 8), 0);
  return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeTable();

}  // namespace

uint16_t Crc16Update(uint16_t crc, uint8_t byte) {
  return static_cast<uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ byte) & 0xFF]);
}

}  // namespace ps

namespace ps {

uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes) {
  for (uint8_t byte : bytes) crc = static_cast<uint16_t>((crc << 8) ^ kCrcTable[((crc >> 8) ^ byte) & 0xFF]);
  return crc;
}

}  // namespace ps
