#include "report/controls/SettingsWords.h"

#include "knowledge/DisplayRules.h"
#include "report/controls/ControlTarget.h"

namespace ps {
namespace {

// The settings modules by their index (SettingsModules.h).
constexpr int kGain = 2, kGlide = 3, kBend = 4, kVibrato = 5, kArp = 6, kMisc = 7;

// A text as the rules give it, or the words of a list ("Off", "Auto", "Up/Down") in lower case.
enum class TCase { AsShown, Lower };

class TWords {
public:
  TWords(const TPatchSettings::TFields& settings, int variation, const TDisplayRules* rules)
      : FSettings(settings), FVariation(variation), FRules(rules) {}

  std::string Say() {
    if (Setting("volume", kGain, 0, TCase::AsShown) && Value(kGain, 1) == 0) FWords += " muted";
    if (Setting("glide", kGlide, 0, TCase::Lower) && Value(kGlide, 0) > 0) More(", time", kGlide, 1, TCase::AsShown);
    if (Setting("bend", kBend, 0, TCase::Lower) && Value(kBend, 0) > 0) More("", kBend, 1, TCase::AsShown);
    if (Setting("vibrato", kVibrato, 0, TCase::Lower) && Value(kVibrato, 0) > 0) {
      More(", depth", kVibrato, 1, TCase::AsShown);
      More(", rate", kVibrato, 2, TCase::AsShown);
    }
    if (Setting("arpeggiator", kArp, 0, TCase::Lower) && Value(kArp, 0) > 0) {
      More("", kArp, 1, TCase::AsShown);
      More(",", kArp, 2, TCase::Lower);
      More(",", kArp, 3, TCase::Lower);
    }
    Setting("octave shift", kMisc, 0, TCase::AsShown);
    Setting("sustain pedal", kMisc, 1, TCase::Lower);
    return std::move(FWords);
  }

private:
  // The stored value, or -1.
  int Value(int set, int param) const {
    const TPatchSettings::TRecord* record = SettingsRecord(FSettings, set, FVariation);
    return record != nullptr && static_cast<size_t>(param) < record->Values.size() ? record->Values[static_cast<size_t>(param)]
                                                                                    : -1;
  }

  // A setting of its own: "name text" after ", "; false when its value is not stored.
  bool Setting(std::string_view name, int set, int param, TCase letters) {
    if (Value(set, param) < 0) return false;
    if (!FWords.empty()) FWords += ", ";
    return More(name, set, param, letters);
  }

  // A part of the setting before: "joint text".
  bool More(std::string_view joint, int set, int param, TCase letters) {
    int value = Value(set, param);
    if (value < 0) return false;
    std::string text = FRules != nullptr
                           ? FRules->SettingsText(set, param, value, {SettingsRecord(FSettings, set, FVariation)->Values, {}})
                           : std::to_string(value);
    if (letters == TCase::Lower)
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    FWords.append(joint).append(" ").append(text);
    return true;
  }

  const TPatchSettings::TFields& FSettings;
  int FVariation;
  const TDisplayRules* FRules;
  std::string FWords;
};

}  // namespace

std::string SettingsWords(const TPatchSettings::TFields& settings, int variation, const TDisplayRules* rules) {
  return TWords(settings, variation, rules).Say();
}

}  // namespace ps
