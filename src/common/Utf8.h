#pragma once
// UTF-8 as the operating system's names may hold it, or not.
#include <cstddef>
#include <string_view>

namespace ps {

// The length of the well-formed UTF-8 sequence that starts at bytes[at] (1 to 4), or 0 when none
// starts there: a stray or missing continuation byte, an overlong form, a surrogate, a code point
// beyond U+10FFFF.
size_t Utf8SequenceLength(std::string_view bytes, size_t at);
// Whether the bytes are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

}  // namespace ps
