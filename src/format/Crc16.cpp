#include "format/Crc16.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PS_CRC16_CLMUL 1
#endif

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

uint16_t ByteSteps(uint16_t crc, const uint8_t* p, size_t count) {
  for (; count > 0; --count, ++p) crc = ByteStep(crc, *p);
  return crc;
}

#ifdef PS_CRC16_CLMUL
// x^n mod P, P = x^16 + 0x1021.
constexpr uint64_t PowerModP(int n) {
  uint32_t r = 1;
  for (int i = 0; i < n; ++i) {
    r <<= 1;
    if (r & 0x10000) r ^= 0x11021;
  }
  return r;
}

// The bytes as one polynomial of degree below 128, the first byte's top bit highest.
[[gnu::target("pclmul,ssse3")]] inline __m128i LoadPolynomial(const uint8_t* p) {
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reverse);
}

// x * x^d + next, reduced to below 128 bits (but not below 16) with k = (x^(d+64), x^d) mod P.
[[gnu::target("pclmul,ssse3")]] inline __m128i Fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// The message with the start value added to its first 16 bits is folded, 128 bits at a time, into
// a 128-bit polynomial of the same remainder; the byte steps over that polynomial and the last
// bytes give the CRC. Four independent folds run side by side over the bulk of the message.
[[gnu::target("pclmul,ssse3")]] uint16_t Crc16ByClmul(uint16_t crc, const uint8_t* p, size_t count) {
  const __m128i by128 = _mm_set_epi64x(PowerModP(192), PowerModP(128));
  const __m128i by512 = _mm_set_epi64x(PowerModP(576), PowerModP(512));
  __m128i x = _mm_xor_si128(LoadPolynomial(p), _mm_set_epi64x(int64_t(uint64_t(crc) << 48), 0));
  p += 16;
  count -= 16;
  if (count >= 64) {
    __m128i lanes[4] = {x, LoadPolynomial(p), LoadPolynomial(p + 16), LoadPolynomial(p + 32)};
    p += 48;
    count -= 48;
    for (; count >= 64; count -= 64, p += 64)
      for (int i = 0; i < 4; ++i) lanes[i] = Fold(lanes[i], by512, LoadPolynomial(p + 16 * i));
    x = Fold(Fold(Fold(lanes[0], by128, lanes[1]), by128, lanes[2]), by128, lanes[3]);
  }
  for (; count >= 16; count -= 16, p += 16) x = Fold(x, by128, LoadPolynomial(p));
  alignas(16) uint8_t folded[16];
  const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  _mm_store_si128(reinterpret_cast<__m128i*>(folded), _mm_shuffle_epi8(x, reverse));
  return ByteSteps(ByteSteps(0, folded, 16), p, count);
}

bool HasClmul() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace

uint16_t Crc16Update(uint16_t crc, uint8_t byte) { return ByteStep(crc, byte); }

uint16_t Crc16Update(uint16_t crc, std::span<const uint8_t> bytes) {
#ifdef PS_CRC16_CLMUL
  if (bytes.size() >= 32 && HasClmul()) return Crc16ByClmul(crc, bytes.data(), bytes.size());
#endif
  return Crc16UpdateByTables(crc, bytes);
}

uint16_t Crc16UpdateByTables(uint16_t crc, std::span<const uint8_t> bytes) {
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  // The 16 CRC bits fold into the first two bytes of each group.
  for (; left >= kSlices; left -= kSlices, p += kSlices) {
    uint16_t folded = static_cast<uint16_t>(kCrcTables[15][p[0] ^ (crc >> 8)] ^ kCrcTables[14][p[1] ^ (crc & 0xFF)]);
    for (int k = 2; k < kSlices; ++k) folded ^= kCrcTables[kSlices - 1 - k][p[k]];
    crc = folded;
  }
  return ByteSteps(crc, p, left);
}

}  // namespace ps
