#pragma once
// Two files compared as decoded patches rather than as bytes: the description's fields; modules
// added, removed, moved, renamed, recoloured and their modes (matched by module index within each
// area); cables added and removed (by their two ends) or recoloured; every parameter value that
// changed, by module, parameter and variation; the notes; the patch settings, knobs, controllers,
// morphs and labels by what they name, and on request the current note. Two performances are
// compared slot by slot, with their settings and global knobs.
#include <optional>
#include <string>
#include <vector>

#include "knowledge/DisplayTexts.h"

namespace ps {

class TPatch;
struct TDecodedFile;

struct TDiffChange {
  // -1 for the file itself, 0 to 3 for the slots of performances.
  int Slot = -1;
  // "description", "VA", "FX", "notes", "settings", "knobs", "controllers", "morphs", "labels",
  // "current note", "performance", "global knobs", "file".
  std::string Section;
  // '-' only in the first file, '+' only in the second, '~' in both but changed, '?' not decoded
  // in one of them, so not compared.
  char Sign = '~';
  // For programs: "moduleAdded", "valueChanged", ...
  std::string Kind;
  // For people, after the sign.
  std::string Text;
  // What it is about, for programs: the module (by index in its area), the parameter or mode (by
  // index, with its name), the variation, and the stored values before and after; -1, empty or
  // none where they do not apply.
  int ModuleIndex = -1;
  int Param = -1;
  std::string ParamName;
  int Variation = -1;
  std::optional<int> Old, New;
  // The area of the module: "VA", "FX", "settings" (the patch settings); empty where there is none.
  std::string Area;
  // The knob (0 to 119), the controller number or the morph group (0 to 7) of a change of knobs,
  // controllers or morphs; -1 for the others.
  int Control = -1;
};

class TPatchDiff {
public:
  // rules: the texts of the values; none shows them as their numbers. Borrowed. all: also what
  // playing changes, the current note.
  explicit TPatchDiff(const TDisplayRules* rules, bool all = false) : FTexts(rules), FAll(all) {}

  // The changes from a to b, both loaded, in a stable order: by slot, then section, then module.
  std::vector<TDiffChange> Compare(const TDecodedFile& a, const TDecodedFile& b);

private:
  void ComparePatches(const TPatch& a, const TPatch& b, int slot, std::vector<TDiffChange>& changes);

  TDisplayTexts FTexts;
  bool FAll;
};

}  // namespace ps
