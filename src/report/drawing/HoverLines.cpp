/*
 * Puts together the wording of the hover texts, each function returning a finished string or lines
 * and keeping no state. Stores decides which variations ShownVariations may read a value from.
 * ControlAssignments finds what moves a parameter, and AssignmentLines turns that result into text
 * by looking its indices up in the tables of the same TPatchControls.
 */
#include "report/drawing/HoverLines.h"

#include <charconv>

#include "format/ParamSet.h"
#include "format/Params.h"
#include "text/NameTables.h"

namespace ps {

// An index outside the list and a listed but empty name both fall back to the number, so index 0
// gives "parameter 1".
std::string ControlName(const TModuleKnowledge& knowledge, const TPanelRef& ref) {
  bool mode = ref.Kind == TPanelRefKind::Mode;
  const TStringArray& names = mode ? knowledge.Modes : knowledge.Params;
  if (ref.Index >= 0 && static_cast<size_t>(ref.Index) < names.size() && !names[static_cast<size_t>(ref.Index)].empty())
    return names[static_cast<size_t>(ref.Index)];
  std::string name = mode ? "mode " : "parameter ";
  return name.append(std::to_string(ref.Index + 1));
}

// Sixteen bytes hold any 32-bit int with its sign, so to_chars cannot run out of room. The match
// is exact: "+5" or "05" does not count as 5.
bool IsNumberText(std::string_view text, int value) {
  char buffer[16];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return text == std::string_view(buffer, static_cast<size_t>(end - buffer));
}

bool Stores(const TParams* record, int index) { return record != nullptr && index < record->GetValueCount(); }

// A row with dependencies rules out Once from the start, even where the stored values are equal.
TShownVariations ShownVariations(const TParamSet& set, int index, const TDisplayRow* row) {
  TShownVariations shown;
  shown.Once = row == nullptr || row->Dependencies.empty();
  for (int v = 0; v < set.GetVariationCount(); ++v) {
    const TParams* record = set.GetVariation(v);
    // Skipped variations do not count against Once: 64, 64 and one not stored still gives true.
    if (!Stores(record, index)) continue;
    if (shown.First == nullptr) shown.First = record;
    shown.Once = shown.Once && record->GetValue(index) == shown.First->GetValue(index);
  }
  // With nothing compared, Once could still be true from its start value.
  if (shown.First == nullptr) shown.Once = false;
  return shown;
}

std::string ConnectorLine(std::string_view name, std::string_view type, bool output) {
  std::string line(name);
  line += output ? ", output" : ", input";
  if (!type.empty()) line.append(" (").append(type).append(")");
  return line;
}

// The connector number is printed as passed, without the 1 that ControlName adds.
std::string StubLine(bool output, int connector) {
  std::string line = output ? "output connector " : "input connector ";
  return line.append(std::to_string(connector)).append(", not listed by the knowledge");
}

const TParamAssignments* ControlAssignments(const TPatchControls* controls, int location, int moduleIndex,
                                            const TPanelRef& ref) {
  // The range check comes before the cast to uint8_t, which would wrap a negative or large index
  // onto another parameter.
  if (controls == nullptr || ref.Kind != TPanelRefKind::Param || ref.Index < 0 || ref.Index > 127) return nullptr;
  return controls->AssignmentsOf(
      {static_cast<uint8_t>(location), static_cast<uint8_t>(moduleIndex), static_cast<uint8_t>(ref.Index)});
}

// The knob, controller and group indices are used unchecked, so the assignments must belong to
// these controls.
std::vector<std::string> AssignmentLines(const TPatchControls& controls, const TParamAssignments& assignments) {
  std::vector<std::string> lines;
  for (int knob : assignments.Knobs) lines.emplace_back("knob ").append(controls.Knobs[static_cast<size_t>(knob)].Label);
  for (int controller : assignments.Controllers)
    lines.emplace_back("controller ").append(std::to_string(controls.Controllers[static_cast<size_t>(controller)].Controller));
  // Each pass takes the first use not yet said and gathers the later ones of the same group and
  // range. With ranges +50, -20, +50 in one group, the first pass says uses 0 and 2, the second
  // use 1, and the third is skipped.
  const std::vector<TParamAssignments::TMorphUse>& morphs = assignments.Morphs;
  std::vector<bool> said(morphs.size(), false);
  int group = -1;
  for (size_t m = 0; m < morphs.size(); ++m) {
    if (said[m]) continue;
    if (morphs[m].Group != group) {
      group = morphs[m].Group;
      std::string& line = lines.emplace_back("morph ");
      line += std::to_string(group + 1);
      const std::string& name = controls.Morphs[static_cast<size_t>(group)].Name;
      if (!name.empty()) line.append(" (").append(name).append(")");
      line += ": ";
    } else {
      lines.back() += "; ";
    }
    // Taken only after the branch, since emplace_back may move the strings.
    std::string& line = lines.back();
    int range = morphs[m].Range;
    line += range > 0 ? "+" : range < 0 ? "-" : "";
    line += std::to_string(range < 0 ? -range : range);
    line += " in ";
    for (size_t n = m; n < morphs.size(); ++n) {
      if (said[n] || morphs[n].Group != group || morphs[n].Range != range) continue;
      said[n] = true;
      if (n > m) line += ", ";
      line += VariationName(morphs[n].Variation & 0x0F);
    }
  }
  return lines;
}

}  // namespace ps
