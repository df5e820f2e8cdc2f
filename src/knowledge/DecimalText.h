#pragma once
// Numbers written in the display files: whole numbers and plain decimals, read without the locale.
#include <string_view>

namespace ps {

// Whether text is a whole number: an optional minus sign and digits, within the range of int.
bool ParseInteger(std::string_view text, int& value);

// Whether text is a plain decimal: an optional sign, digits, and optionally a point followed by
// digits ("-64", "3.55555", "+0.5"); value is the double nearest to it.
bool ParseDecimal(std::string_view text, double& value);

}  // namespace ps
