#pragma once
#include <cstdint>
#include <span>

namespace ps {

// One CRC-16/XMODEM step: polynomial 0x1021, most significant bit first, start 0, no final XOR.
uint16_t Crc16Update(uint16_t crc, uint8_t byte);
// The same steps over all the bytes, starting from crc: by carry-less multiplication where the
// processor has it, by tables otherwise.
uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes);
// The same by tables only, as on a processor without carry-less multiplication.
uint16_t Crc16UpdateByTables(uint16_t crc, std::span<const uint8_t> bytes);

}  // namespace ps
