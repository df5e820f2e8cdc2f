#pragma once
// A calendar date with a time of day, to the minute.
#include <string>

namespace ps {

struct TDateTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;

  bool operator==(const TDateTime&) const = default;
};

// Checks the parts: an impossible date raises EConvertError "Invalid argument to date encode",
// an impossible time "Invalid argument to time encode".
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute);
// "yyyy-mm-dd hh:nn".
std::string FormatDateTime(const TDateTime& value);
// The current local date and time.
TDateTime Now();

}  // namespace ps
