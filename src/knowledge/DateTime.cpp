/*
 * Makes date and time values from checked parts or from the system clock, and writes them as text.
 */
#include "knowledge/DateTime.h"

#include <ctime>

#include "common/Errors.h"
#include "common/Format.h"

namespace ps {
namespace {

// By this rule 2000 is a leap year and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute) {
  // The month is tested before DaysInMonth runs, since it indexes the table of days there.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw EConvertError("Invalid argument to date encode");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) throw EConvertError("Invalid argument to time encode");
  return TDateTime{year, month, day, hour, minute};
}

std::string FormatDateTime(const TDateTime& value) {
  return Format("%.4d-%.2d-%.2d %.2d:%.2d", value.Year, value.Month, value.Day, value.Hour, value.Minute);
}

TDateTime Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0; the seconds are dropped.
  return TDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace ps
