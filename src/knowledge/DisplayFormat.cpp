/*
 * Turns a computed number into text in two stages: it is first rounded to an integer scaled by a
 * power of ten, then the digits of that integer are written with the point set among them. Working
 * on the integer keeps rounding apart from layout, so trimming and signs cannot change the value.
 * A length of 0 from Write means the number cannot be written, and TDisplayPart then leaves the
 * target string as it was.
 */
#include "knowledge/DisplayFormat.h"

#include <charconv>
#include <cmath>

#include "knowledge/DecimalText.h"

namespace ps {
namespace {

// Also the last index of kPowersOfTen; Parse refuses larger counts, which keeps the look-ups
// inside the table.
constexpr int kMaxDecimals = 15;
// Scaled numbers from here on are not written: they would no longer be exact in a double.
constexpr double kTooLarge = 1e15;
constexpr int64_t kPowersOfTen[kMaxDecimals + 1] = {1,          10,          100,          1000,
                                                    10000,      100000,      1000000,      10000000,
                                                    100000000,  1000000000,  10000000000,  100000000000,
                                                    1000000000000, 10000000000000, 100000000000000,
                                                    1000000000000000};

// Half away from zero, on the product of x and the exact power of ten.
bool RoundScaled(double x, int decimals, int64_t& scaled) {
  double y = x * static_cast<double>(kPowersOfTen[decimals]);
  double magnitude = std::floor(std::fabs(y) + 0.5);
  // Negated so that a NaN fails too. The limit is on the scaled value: with 3 decimals, x must
  // stay below about 1e12.
  if (!(magnitude < kTooLarge)) return false;
  scaled = static_cast<int64_t>(magnitude);
  if (y < 0) scaled = -scaled;
  return true;
}

// For values from 0 up; 0 counts as one digit.
int DigitCount(int64_t value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

// The scaled integer with the point set decimals places from the right, a '-' when negative
// (zero never is) or else a '+' when asked for; trimmed drops trailing zeros of the decimals and
// then a bare point.
size_t WriteScaled(int64_t scaled, int decimals, bool trimmed, bool plus, char* buffer) {
  char digits[24];  // least significant first
  int count = 0;
  // Negated as unsigned, which is defined for the lowest int64_t as well.
  uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  // Runs at least once, so 0 gives a digit. The zeros added after it guarantee one digit before
  // the point: 5 with 2 decimals becomes "0.05".
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count < decimals + 1) digits[count++] = '0';
  char* p = buffer;
  if (scaled < 0)
    *p++ = '-';
  else if (plus)
    *p++ = '+';
  for (int i = count - 1; i >= decimals; --i) *p++ = digits[i];
  // The lowest decimal still written. Trimmed, 250 with 2 decimals gives "2.5", and 200 gives "2"
  // because no decimal is left and the point is skipped.
  int lowest = 0;
  if (trimmed)
    while (lowest < decimals && digits[lowest] == '0') ++lowest;
  if (lowest < decimals) {
    *p++ = '.';
    for (int i = decimals - 1; i >= lowest; --i) *p++ = digits[i];
  }
  return static_cast<size_t>(p - buffer);
}

}  // namespace

bool TNumberFormat::Parse(std::string_view token, TNumberFormat& format) {
  // The format is reset first and may be partly filled when the result is false.
  format = TNumberFormat();
  if (!token.empty() && token[0] == '+') {
    format.FPlus = true;
    token.remove_prefix(1);
  }
  if (token == "t") return true;
  if (token.size() < 2) return false;
  switch (token[0]) {
    case 'p': format.FStyle = TStyle::Fixed; break;
    case 'q': format.FStyle = TStyle::FixedTrimmed; break;
    case 'f': format.FStyle = TStyle::Digits; break;
    case 'g': format.FStyle = TStyle::DigitsTrimmed; break;
    default: return false;
  }
  bool digits = format.FStyle == TStyle::Digits || format.FStyle == TStyle::DigitsTrimmed;
  // ParseInteger accepts a minus sign, so "p-0" would pass as 0 without the test of token[1]. The
  // fD and gD formats need at least one digit.
  return ParseInteger(token.substr(1), format.FCount) && token[1] != '-' && format.FCount >= (digits ? 1 : 0) &&
         format.FCount <= kMaxDecimals;
}

// The digits before the point use up FCount and the rest become decimals; a whole part longer than
// FCount is still written in full. Rounding can add a digit in front: 9.996 under f3 has 2
// decimals and scales to 1000, which reads 10.00, so it is rounded again from x with 1 decimal and
// gives 10.0.
bool TNumberFormat::RoundDigits(double x, int& decimals, int64_t& scaled) const {
  double whole = std::floor(std::fabs(x));
  // Tested before the cast to int64_t, which is undefined for a value out of range.
  if (!(whole < kTooLarge)) return false;
  int integerDigits = DigitCount(static_cast<int64_t>(whole));
  decimals = FCount > integerDigits ? FCount - integerDigits : 0;
  if (!RoundScaled(x, decimals, scaled)) return false;
  int64_t roundedWhole = (scaled < 0 ? -scaled : scaled) / kPowersOfTen[decimals];
  if (decimals > 0 && DigitCount(roundedWhole) > integerDigits) return RoundScaled(x, --decimals, scaled);
  return true;
}

size_t TNumberFormat::Write(double x, char* buffer) const {
  int decimals = 0;
  int64_t scaled = 0;
  switch (FStyle) {
    case TStyle::Truncated: {
      // Cut toward zero: -0.5 becomes 0 and loses its minus sign.
      double whole = std::trunc(x);
      if (!(std::fabs(whole) < kTooLarge)) return 0;
      scaled = static_cast<int64_t>(whole);
      break;
    }
    case TStyle::Fixed:
    case TStyle::FixedTrimmed:
      decimals = FCount;
      if (!RoundScaled(x, decimals, scaled)) return 0;
      break;
    case TStyle::Digits:
    case TStyle::DigitsTrimmed:
      if (!RoundDigits(x, decimals, scaled)) return 0;
      break;
  }
  bool trimmed = FStyle == TStyle::FixedTrimmed || FStyle == TStyle::DigitsTrimmed;
  return WriteScaled(scaled, decimals, trimmed, FPlus, buffer);
}

TUnit::TUnit(std::string_view token) {
  std::string text(token);
  for (char& c : text)
    if (c == '_') c = ' ';
  // "#kHz" leaves FBefore empty and puts "kHz" in FAfter; a second '#' stays as text.
  size_t mark = text.find('#');
  if (mark == std::string::npos) {
    FAfter = std::move(text);
  } else {
    FBefore = text.substr(0, mark);
    FAfter = text.substr(mark + 1);
  }
}

void TUnit::Append(std::string& out, std::string_view number) const {
  if (!FBefore.empty()) out.append(FBefore);
  out.append(number);
  if (!FAfter.empty()) out.append(FAfter);
}

bool TDisplayPart::Append(std::string& out, double x) const {
  // Decided on x before rounding. With "@1000 f4 #kHz", 1500 is divided to 1.5 and written
  // "1.500kHz".
  bool switched = Switches && x >= Limit;
  char buffer[TNumberFormat::kMaxText];
  size_t length = switched ? Format2.Write(x / Limit, buffer) : Format.Write(x, buffer);
  if (length == 0) return false;
  (switched ? Unit2 : Unit).Append(out, std::string_view(buffer, length));
  return true;
}

void AppendInteger(std::string& out, int64_t value) {
  // An int64_t takes at most 20 characters, so to_chars cannot run out of room.
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace ps
