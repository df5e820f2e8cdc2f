#pragma once
// The forms a command writes its output in. Each command's options declare the formats it accepts,
// by name, the first being its default; the command line offers exactly those.
#include <array>
#include <string_view>

namespace ps {

enum class TReportFormat { Text, Json };
enum class TSheetFormat { Html, Svg };

template <typename TFormat>
struct TFormatName {
  std::string_view Name;
  TFormat Format;
};

// Of the commands that write text or JSON.
inline constexpr std::array<TFormatName<TReportFormat>, 2> kTextOrJson = {{{"text", TReportFormat::Text},
                                                                           {"json", TReportFormat::Json}}};

}  // namespace ps
