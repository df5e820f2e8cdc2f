#pragma once
// Format-style formatting: "%s", "%d", "%u", "%x" with optional "-", width and ".precision".
// Hexadecimal digits are upper case ("%.2x" of 255 gives "FF"); "%%" is a percent sign.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace ps {

class FormatArg {
public:
  template <typename T>
    requires std::is_integral_v<T>
  FormatArg(T value) : IsText(false), Number(static_cast<int64_t>(value)) {}
  FormatArg(const char* text) : IsText(true), Text(text) {}
  FormatArg(std::string_view text) : IsText(true), Text(text) {}
  FormatArg(const std::string& text) : IsText(true), Text(text) {}

  bool IsText;
  int64_t Number = 0;
  std::string_view Text;
};

// Appends the formatted text to out; raises EConvertError on a placeholder without a fitting argument.
void FormatTo(std::string& out, std::string_view format, std::initializer_list<FormatArg> args);

inline std::string FormatList(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  FormatTo(out, format, args);
  return out;
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatList(format, {FormatArg(args)...});
}

}  // namespace ps
