/*
 * Checks the form of a number by counting digit runs, then leaves the conversion to
 * std::from_chars, which ignores the locale.
 */
#include "knowledge/DecimalText.h"

#include <charconv>

namespace ps {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of text.
size_t DigitRun(std::string_view text) {
  size_t length = 0;
  while (length < text.size() && IsDigit(text[length])) ++length;
  return length;
}

}  // namespace

bool ParseInteger(std::string_view text, int& value) {
  size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  // The digits must reach the end of the text and there must be at least one, so "", "-" and "5 "
  // fail.
  if (DigitRun(text.substr(sign)) != text.size() - sign || text.size() == sign) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits beyond the range of int fail here.
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseDecimal(std::string_view text, double& value) {
  // std::from_chars takes no leading plus sign.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  size_t whole = DigitRun(text.substr(sign));
  if (whole == 0) return false;
  size_t length = sign + whole;
  if (length < text.size()) {
    // The form is checked by hand because std::from_chars would also take "1e5" or "inf".
    if (text[length] != '.') return false;
    size_t fraction = DigitRun(text.substr(length + 1));
    if (fraction == 0 || length + 1 + fraction != text.size()) return false;
  }
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace ps
