#include "common/Utf8.h"

namespace ps {

size_t Utf8SequenceLength(std::string_view bytes, size_t at) {
  auto byteAt = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byteAt(at);
  if (lead < 0x80) return 1;
  // The continuation bytes that follow, and the range the first of them must lie in so that the
  // form is not overlong, no surrogate and not beyond U+10FFFF.
  size_t count;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() - at <= count) return 0;
  if (byteAt(at + 1) < low || byteAt(at + 1) > high) return 0;
  for (size_t k = 2; k <= count; ++k)
    if ((byteAt(at + k) & 0xC0) != 0x80) return 0;
  return count + 1;
}

bool IsValidUtf8(std::string_view bytes) {
  for (size_t at = 0; at < bytes.size();) {
    size_t length = Utf8SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace ps
