#pragma once
// The patch settings of one variation in words, each value as the instrument shows it: "volume
// -7.7 dB, glide auto, time 110m, bend on 2 semi, vibrato off, arpeggiator off, octave shift 0,
// sustain pedal on". A setting the file does not store is left out; what only matters while a
// setting is on (the glide's time, the bend's range, the vibrato's depth and rate, the
// arpeggiator's time, direction and octaves) is said only then.
#include <string>

#include "format/PatchSettings.h"

namespace ps {

class TDisplayRules;

// rules: none gives every value as its number.
std::string SettingsWords(const TPatchSettings::TFields& settings, int variation, const TDisplayRules* rules);

}  // namespace ps
