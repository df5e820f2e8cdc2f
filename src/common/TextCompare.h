#pragma once
// Comparisons of texts with ASCII letters folded to one case, and the fold itself.
#include <string>
#include <string_view>

namespace ps {

bool SameText(std::string_view a, std::string_view b);
// Below zero, zero or above zero; ASCII letters folded to lower case, then byte by byte.
int CompareText(std::string_view a, std::string_view b);
// The text with ASCII letters in lower case; every other byte as it is.
std::string LowerCase(std::string_view text);

}  // namespace ps
