#pragma once
// UTF-8 as the operating system's names may hold it, or not.
#include <string_view>

namespace ps {

// Whether the bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace ps
