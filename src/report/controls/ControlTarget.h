#pragma once
// The parameter a knob, a controller or a morph moves, as the controls show it: the module and
// parameter by name ("not found" where the patch lacks them) and the parameter's value in the
// active variation as the instrument shows it. And how the chunk a part of the controls comes from
// was read.
#include <cstdint>
#include <string>
#include <string_view>

#include "format/DecodedChunk.h"
#include "format/ParamRef.h"
#include "format/PatchSettings.h"

namespace ps {

class TDisplayRules;
class TPatch;

// How a kept chunk gave its part: not in the file (nothing), read whole, or read as far as it
// could be (what was read is there all the same).
struct TPartStatus {
  bool Present = false;
  bool Decoded = false;
  // Of a chunk read only in part: where reading stopped, counted from the chunk's first header byte.
  int32_t StopByte = 0;

  static TPartStatus Of(const TDecodeStatus& status) { return {true, status.Decoded, status.StopByte}; }
  bool Damaged() const { return Present && !Decoded; }
  // What a damaged part says of itself: "The knob assignments could not be read past byte 12 ...".
  std::string DamageText(std::string_view what) const;
};

struct TControlTarget {
  TParamRef Ref;
  bool ModuleFound = false;
  bool ParamFound = false;
  // "ShortName (Name)" of a module, the name of a settings module, or "not found".
  std::string ModuleText;
  // The parameter's name, or "not found".
  std::string ParamText;
  // In the active variation; -1 where the file stores none.
  int Value = -1;
  // The value as the instrument shows it (its number without display rules); empty without one.
  std::string ValueText;
};

// Resolves the parameter references of one patch.
class TTargetResolver {
public:
  // rules: none gives every value as its number. Both borrowed.
  TTargetResolver(const TPatch& patch, const TDisplayRules* rules);

  TControlTarget Resolve(const TParamRef& ref) const;
  // The description's, 0 without a description (as the drawing shows it).
  int ActiveVariation() const { return FActive; }
  // The patch settings as read; none without their chunk.
  const TPatchSettings::TFields* Settings() const { return FHasSettings ? &FSettings : nullptr; }
  const TDisplayRules* Rules() const { return FRules; }

private:
  void SettingsValue(TControlTarget& target) const;
  void ModuleValue(TControlTarget& target) const;

  const TPatch& FPatch;
  const TDisplayRules* FRules;
  int FActive = 0;
  bool FHasSettings = false;
  TPatchSettings::TFields FSettings;
};

// The record of the variation in the settings' set, or none.
const TPatchSettings::TRecord* SettingsRecord(const TPatchSettings::TFields& settings, int moduleIndex, int variation);

}  // namespace ps
