#pragma once
// The display part of the numeric display rules: how a computed number is rounded and written
// (the formats t, pN, qN, fD and gD, with an optional '+'), the unit around it, and the switch to
// a larger unit ("@1000 f4 #kHz"). Everything is written without the locale and, once the target
// string has room, without allocating.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

class TNumberFormat {
public:
  // Room that Write needs.
  static constexpr size_t kMaxText = 32;

  // "t", "pN", "qN", "fD" or "gD", each optionally after a '+'; false for any other token.
  static bool Parse(std::string_view token, TNumberFormat& format);

  // Writes x into buffer and gives the length; 0 when x is not finite or too large to be written.
  size_t Write(double x, char* buffer) const;

private:
  enum class TStyle : uint8_t { Truncated, Fixed, FixedTrimmed, Digits, DigitsTrimmed };

  // The decimals of x under an fD or gD format, and its rounded scaled value; false when too large.
  bool RoundDigits(double x, int& decimals, int64_t& scaled) const;

  TStyle FStyle = TStyle::Truncated;
  int FCount = 0;  // N of pN and qN, D of fD and gD
  bool FPlus = false;
};

// The text around a number. A unit token with a '#' is a template whose first '#' the number
// replaces; any other unit follows the number. A '_' in the token stands for a blank.
class TUnit {
public:
  TUnit() = default;
  explicit TUnit(std::string_view token);
  void Append(std::string& out, std::string_view number) const;

private:
  std::string FBefore, FAfter;
};

// format [unit] [@limit format2 [unit2]]: numbers from the limit on are written divided by it,
// in the second format and unit.
struct TDisplayPart {
  TNumberFormat Format;
  TUnit Unit;
  bool Switches = false;
  double Limit = 0;
  TNumberFormat Format2;
  TUnit Unit2;

  // False, with nothing appended, when x cannot be written.
  bool Append(std::string& out, double x) const;
};

// The decimal text of value.
void AppendInteger(std::string& out, int64_t value);

}  // namespace ps
