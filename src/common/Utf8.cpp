#include "common/Utf8.h"

#include <cstddef>

namespace ps {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0, size = bytes.size();
  auto byteAt = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  while (i < size) {
    unsigned char lead = byteAt(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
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
      return false;
    }
    if (size - i <= count) return false;
    if (byteAt(i + 1) < low || byteAt(i + 1) > high) return false;
    for (size_t k = 2; k <= count; ++k)
      if ((byteAt(i + k) & 0xC0) != 0x80) return false;
    i += count + 1;
  }
  return true;
}

}  // namespace ps
