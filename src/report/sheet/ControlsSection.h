#pragma once
// The sheet's "Controls" section of a patch (its knob pages, controllers, morph groups, settings in
// every variation, the notes last played), the marks of assigned parameters in its tables, and the
// decoded parts of a performance (its settings and slots, its global knobs), as HTML.
#include <string>
#include <vector>

#include "report/controls/PatchControls.h"
#include "report/controls/PerformanceControls.h"
#include "report/sheet/HtmlOut.h"

namespace ps {

class TControlsSection {
public:
  explicit TControlsSection(THtmlOut& out) : Out(out) {}

  // Nothing for a patch without any of the chunks. caption starts the title ("Slot A ").
  void Patch(const TPatchControls& controls, const std::string& caption);
  // After a parameter's name in its table: "K" where a knob turns it, "C" where a controller moves
  // it, "M" where a morph does, each saying which on hover; nothing for a parameter without.
  void Marks(const TPatchControls& controls, const TParamRef& ref);
  // The performance's settings and its slots; its global knobs.
  void PerformanceSettings(const TPerformanceControls& controls);
  void GlobalKnobs(const TPerformanceControls& controls);

private:
  void KnobPages(const std::vector<TKnobControl>& knobs);
  void KnobCell(const TKnobControl* knob);
  void Controllers(const TPatchControls& controls);
  void Morphs(const TPatchControls& controls);
  void MorphRanges(const TMorphGroup& group);
  void Settings(const TPatchControls& controls);
  void Notes(const TPatchControls& controls);
  void Named(const TControlTarget& target);
  void Target(const TControlTarget& target);
  // A line on a chunk read only in part.
  void Damaged(const TPartStatus& status, const char* what);

  THtmlOut& Out;
};

}  // namespace ps
