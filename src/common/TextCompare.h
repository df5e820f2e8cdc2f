#pragma once
// Comparisons of texts with ASCII letters folded to one case.
#include <string_view>

namespace ps {

bool SameText(std::string_view a, std::string_view b);
// Below zero, zero or above zero; ASCII letters folded to lower case, then byte by byte.
int CompareText(std::string_view a, std::string_view b);

}  // namespace ps
