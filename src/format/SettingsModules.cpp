/*
 * Holds the names of the settings modules and their parameters in constant tables, given out as a
 * whole list or one module at a time. The module entries refer to the name arrays without copying
 * them, and all of it has static storage, so callers may keep the results.
 */
#include "format/SettingsModules.h"

#include <array>

namespace ps {
namespace {

// Position is the parameter index: dial n is at n - 1 and mode n at n + 7, so "Morph3 mode" is 10.
constexpr std::array<std::string_view, 16> kMorph = {
    "Morph1 dial", "Morph2 dial", "Morph3 dial", "Morph4 dial", "Morph5 dial", "Morph6 dial", "Morph7 dial", "Morph8 dial",
    "Morph1 mode", "Morph2 mode", "Morph3 mode", "Morph4 mode", "Morph5 mode", "Morph6 mode", "Morph7 mode", "Morph8 mode"};
constexpr std::array<std::string_view, 2> kGain = {"Volume", "Active"};
constexpr std::array<std::string_view, 2> kGlide = {"Glide mode", "Glide time"};
constexpr std::array<std::string_view, 2> kBend = {"Bend on", "Bend range"};
constexpr std::array<std::string_view, 3> kVibrato = {"Vibrato mode", "Vibrato depth", "Vibrato rate"};
constexpr std::array<std::string_view, 4> kArp = {"Arp on", "Arp time", "Arp direction", "Arp octaves"};
constexpr std::array<std::string_view, 2> kMisc = {"Octave shift", "Sustain pedal"};

// Module n must stand at position n - 1, because the look-up goes by position and does not compare
// ModuleIndex.
constexpr std::array<TSettingsModule, 7> kModules = {{
    {1, "Morph", kMorph},
    {2, "Gain", kGain},
    {3, "Glide", kGlide},
    {4, "Bend", kBend},
    {5, "Vibrato", kVibrato},
    {6, "Arp", kArp},
    {7, "Misc", kMisc},
}};

}  // namespace

std::span<const TSettingsModule> SettingsModules() { return kModules; }

const TSettingsModule* FindSettingsModule(int moduleIndex) {
  return moduleIndex >= 1 && moduleIndex <= static_cast<int>(kModules.size()) ? &kModules[moduleIndex - 1] : nullptr;
}

}  // namespace ps
