/*
 * Walks the format from left to right, copying plain text to the output and replacing each
 * placeholder by the next argument. FormatTo parses a placeholder into a TPlaceholder, and Render
 * checks it against the argument and appends the padded result. Errors are thrown on the way, so
 * what was appended before them stays in the caller's string. Arguments left over at the end are
 * ignored.
 */
#include "common/Format.h"

#include "common/Errors.h"

namespace ps {
namespace {

// -1 stands for "not given". For the precision that differs from 0, which cuts a text down to
// nothing.
struct TPlaceholder {
  bool LeftJustify = false;
  int Width = -1;
  int Precision = -1;
  char Type = 0;
};

[[noreturn]] void Invalid(std::string_view format) {
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Moves i past the digits. Where there are none it returns 0, so "%.s" means a precision of 0.
int ReadNumber(std::string_view format, size_t& i) {
  int value = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    value = value * 10 + (format[i] - '0');
    // Checked after each digit: value is at most 1000000 before the next multiplication, so the
    // int cannot overflow.
    if (value > 1000000) Invalid(format);
    ++i;
  }
  return value;
}

// The digits of value, most significant first, ending at end; returns where they start.
char* Digits(uint64_t value, unsigned base, char* end) {
  static const char kDigits[] = "0123456789ABCDEF";
  // The body runs at least once, so that 0 gives "0" and not an empty text.
  do {
    *--end = kDigits[value % base];
    value /= base;
  } while (value != 0);
  return end;
}

// Appends the rendered argument, padded to the placeholder's width.
void Render(std::string& out, const TPlaceholder& placeholder, const FormatArg& arg, std::string_view format) {
  // The longest number, a 64-bit value in decimal, takes 20 digits.
  char buffer[32];
  std::string_view text;
  size_t zeros = 0;
  bool negative = false;
  if (placeholder.Type == 's') {
    if (!arg.IsText) Invalid(format);
    text = arg.Text;
    if (placeholder.Precision >= 0 && static_cast<size_t>(placeholder.Precision) < text.size())
      text = text.substr(0, placeholder.Precision);
  } else {
    if (arg.IsText) Invalid(format);
    uint64_t magnitude;
    // Only 'd' splits off a sign; -1 gives "4294967295" with 'u' and "FFFFFFFF" with 'x'.
    if (placeholder.Type == 'd') {
      negative = arg.Number < 0;
      // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose positive
      // counterpart does not fit int64_t.
      magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(arg.Number) : static_cast<uint64_t>(arg.Number);
    } else {
      // Negative values show their 32-bit pattern, as the platform's integers are 32 bits wide.
      magnitude = arg.Number < 0 && arg.Number >= INT32_MIN ? static_cast<uint32_t>(arg.Number)
                                                            : static_cast<uint64_t>(arg.Number);
    }
    char* end = buffer + sizeof buffer;
    char* start = Digits(magnitude, placeholder.Type == 'x' ? 16 : 10, end);
    text = std::string_view(start, static_cast<size_t>(end - start));
    // For numbers the precision is a minimum count of digits, without the sign: "%6.4d" of -7 has
    // one digit and three zeros, five characters with the sign, so one blank goes in front: "
    // -0007".
    if (placeholder.Precision >= 0 && text.size() < static_cast<size_t>(placeholder.Precision))
      zeros = placeholder.Precision - text.size();
  }
  size_t length = text.size() + zeros + (negative ? 1 : 0);
  size_t pad = placeholder.Width > 0 && length < static_cast<size_t>(placeholder.Width) ? placeholder.Width - length : 0;
  if (!placeholder.LeftJustify) out.append(pad, ' ');
  if (negative) out.push_back('-');
  out.append(zeros, '0');
  out.append(text);
  if (placeholder.LeftJustify) out.append(pad, ' ');
}

}  // namespace

void FormatTo(std::string& out, std::string_view format, std::initializer_list<FormatArg> args) {
  const FormatArg* next = args.begin();
  size_t i = 0;
  while (i < format.size()) {
    size_t percent = format.find('%', i);
    if (percent == std::string_view::npos) {
      out.append(format.substr(i));
      return;
    }
    out.append(format.substr(i, percent - i));
    i = percent + 1;
    if (i < format.size() && format[i] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    TPlaceholder placeholder;
    if (i < format.size() && format[i] == '-') {
      placeholder.LeftJustify = true;
      ++i;
    }
    // A leading 0 is just a digit of the width: "%05d" pads with blanks.
    if (i < format.size() && format[i] >= '0' && format[i] <= '9') placeholder.Width = ReadNumber(format, i);
    if (i < format.size() && format[i] == '.') {
      ++i;
      placeholder.Precision = ReadNumber(format, i);
    }
    if (i >= format.size()) Invalid(format);
    char type = format[i++];
    // Upper-case types mean the same as lower-case ones.
    if (type >= 'A' && type <= 'Z') type = static_cast<char>(type - 'A' + 'a');
    if (type != 's' && type != 'd' && type != 'u' && type != 'x') Invalid(format);
    placeholder.Type = type;
    if (next == args.end()) Invalid(format);
    Render(out, placeholder, *next++, format);
  }
}

}  // namespace ps
