#pragma once
// The seven fixed modules of the patch settings (area 2): their module index, name and parameter
// names in parameter index order. Knobs, controllers and morphs name the settings with area 2, one
// of these module indexes and a parameter index.
#include <span>
#include <string_view>

namespace ps {

struct TSettingsModule {
  int ModuleIndex;  // 1 to 7
  std::string_view Name;
  std::span<const std::string_view> Params;
};

// In module index order.
std::span<const TSettingsModule> SettingsModules();
// None for an index outside 1 to 7.
const TSettingsModule* FindSettingsModule(int moduleIndex);

}  // namespace ps
