#pragma once
// Text shown on a terminal: bytes that would steer it instead of being shown.
#include <string>
#include <string_view>

namespace ps::cli {

// Whether text holds a byte that ShowControlBytes changes (line ends aside when they are kept).
bool HoldsControlBytes(std::string_view text, bool keepLineEnds);
// Control bytes (0x00-0x1F but tab, and 0x7F) as \xNN; line ends stay when keepLineEnds.
std::string ShowControlBytes(std::string_view text, bool keepLineEnds);

}  // namespace ps::cli
