/*
 * Compares the control chunks of two patches and records each difference in a TCollector as a
 * change with a sign, a kind, a text and a place. CompareControls walks the chunk kinds in section
 * order, passes over chunks with equal bytes and hands the decoded fields to the comparer of their
 * kind. The settings, knob, controller, morph and label comparers pair entries by a key, walk the
 * first file's entries, then report what is left in the second as added. CompareKnobs also takes
 * global knobs, whose changes are filed under a slot.
 */
#include "report/diff/ControlsDiff.h"

#include <map>
#include <tuple>

#include "format/ParamRefNames.h"
#include "format/SettingsModules.h"
#include "report/controls/ControlNames.h"
#include "report/controls/PatchLabels.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// Where a change about the parameter ref names lies; names must outlive it.
TWhere TargetWhere(const TParamRef& ref, const TParamRefNames& names, int control = -1) {
  TWhere where;
  where.Area = RefAreaName(ref.Area);
  where.ModuleIndex = ref.ModuleIndex;
  where.Param = ref.Param;
  // ParamName stays unset when the parameter has no known name. Control stays -1 where the caller
  // passes none, as the label changes do.
  if (names.ParamFound) where.ParamName = names.ParamText;
  where.Control = control;
  return where;
}

// The changes added since start, in the order of their slots, then of their controls.
void SortByControl(std::vector<TDiffChange>& changes, size_t start) {
  // Sorting from start on leaves the changes of earlier sections in place. The sort is stable, so
  // changes with equal slot and control keep the order they were added in. Slot 0, control 9 comes
  // before slot 1, control 5.
  std::stable_sort(changes.begin() + static_cast<std::ptrdiff_t>(start), changes.end(),
                   [](const TDiffChange& x, const TDiffChange& y) {
                     return std::tie(x.Slot, x.Control) < std::tie(y.Slot, y.Control);
                   });
}

// The settings' values as the instrument shows them, by the other values of their set in the
// same variation.
class TSettingsTexts {
public:
  TSettingsTexts(TDisplayTexts& texts, int settingsModule) : FTexts(texts), FModule(settingsModule) {}

  // "none" for a value not stored.
  std::string Of(size_t index, std::span<const uint8_t> values) const {
    if (index >= values.size()) return "none";
    const TDisplayRules* rules = FTexts.Rules();
    // Without rules the row is null, and the text is then asked for with no row.
    const TDisplayRow* row = rules != nullptr ? rules->FindSettings(FModule, static_cast<int>(index)) : nullptr;
    return std::string(FTexts.Text(row, values[index], {values, {}}));
  }

private:
  TDisplayTexts& FTexts;
  int FModule;
};

// The record of the variation in the set, or none.
const TPatchSettings::TRecord* RecordOf(const TPatchSettings::TSet& set, int variation) {
  // Compares the whole stored variation number, not just the low four bits used for its name; the
  // first match wins.
  for (const TPatchSettings::TRecord& record : set.Records)
    if (record.Variation == variation) return &record;
  return nullptr;
}

// The values of one settings module in both files, variation record by variation record.
void CompareSettingsSet(const TPatchSettings::TSet& x, const TPatchSettings::TSet& y, const TPatch& patch,
                        TDisplayTexts& texts, TCollector& out) {
  const std::string section = "settings";
  // Parameter 0 is only there to complete the reference: what is used from the result is the
  // module's name and its table of parameter names.
  TParamRefNames module = ResolveParamRef(patch, {TParamRef::kSettings, x.ModuleIndex, 0});
  std::string label = module.ModuleFound ? module.ModuleText : Format("settings module %d", x.ModuleIndex);
  TWhere where;
  where.Area = RefAreaName(TParamRef::kSettings);
  where.ModuleIndex = x.ModuleIndex;
  // An index past the known parameters gives an empty name instead of reading beyond the table, so
  // a file may store more values than the table names.
  auto name = [&](size_t i) -> std::string_view {
    const TSettingsModule* settings = module.SettingsModule;
    return settings != nullptr && i < settings->Params.size() ? settings->Params[i] : std::string_view();
  };
  for (const TPatchSettings::TRecord& first : x.Records) {
    // The mask serves the name alone: a stored 0x12 is named as variation 2, while the place of
    // the change and the lookup in the other file keep the full 18.
    std::string variation = Named(first.Variation & 0x0F, FindVariationName);
    where.Variation = first.Variation;
    const TPatchSettings::TRecord* second = RecordOf(y, first.Variation);
    if (second == nullptr) {
      out.Add(section, '-', "variationRemoved", label + ": variation " + variation, where);
      continue;
    }
    CompareValueLists(
        first.Values, second->Values, name, "parameter", TSettingsTexts(texts, x.ModuleIndex),
        [&](int index, std::string_view paramName, const std::string& paramLabel, std::optional<int> from,
            std::optional<int> to, const std::string& change) {
          // A copy, so that the parameter set here does not carry over into where, which later
          // variation changes still use.
          TWhere at = where;
          at.Param = index;
          at.ParamName = paramName;
          out.AddValue(section, "settingChanged", Format("%s: %s, variation %s: %s", label, paramLabel, variation, change),
                       at, from, to);
        });
  }
  where.Variation = -1;
  // The loop above has covered every variation of the first file, so only those it lacks are left
  // to report.
  for (const TPatchSettings::TRecord& second : y.Records)
    if (RecordOf(x, second.Variation) == nullptr) {
      where.Variation = second.Variation;
      out.Add(section, '+', "variationAdded", label + ": variation " + Named(second.Variation & 0x0F, FindVariationName),
              where);
    }
}

// The settings modules matched by their module index.
void CompareSettings(const TPatchSettings::TFields& a, const TPatchSettings::TFields& b, const TPatch& patch,
                     TDisplayTexts& texts, TCollector& out) {
  // The caption for a module whose values are in one file only; a module without a known name is
  // given by its number.
  auto label = [&](int moduleIndex) {
    TParamRefNames names = ResolveParamRef(patch, {TParamRef::kSettings, static_cast<uint8_t>(moduleIndex), 0});
    return (names.ModuleFound ? names.ModuleText : Format("settings module %d", moduleIndex)) + ": parameter values";
  };
  TWhere where;
  where.Area = RefAreaName(TParamRef::kSettings);
  // Sets are looked up by module index, so a different order of the modules in the two files is
  // not a change.
  for (const TPatchSettings::TSet& x : a.Sets) {
    where.ModuleIndex = x.ModuleIndex;
    if (const TPatchSettings::TSet* y = b.FindSet(x.ModuleIndex))
      CompareSettingsSet(x, *y, patch, texts, out);
    else
      out.Add("settings", '-', "valuesRemoved", label(x.ModuleIndex), where);
  }
  for (const TPatchSettings::TSet& y : b.Sets)
    if (a.FindSet(y.ModuleIndex) == nullptr) {
      where.ModuleIndex = y.ModuleIndex;
      out.Add("settings", '+', "valuesAdded", label(y.ModuleIndex), where);
    }
}

// "slot B VA module 1 'Osc' (OscB), Coarse" for a global knob.
std::string KnobTarget(const TKnobPatches& patches, const TKnob& knob) {
  // Slot 1 gives "slot B "; a patch's own knobs get no prefix.
  std::string slot = patches.Global ? std::string("slot ") + static_cast<char>('A' + knob.Slot) + " " : "";
  return slot + TargetText(patches.Of(knob), knob.Target);
}

// An assigned knob with its place in the table. Matched is set once the knob is paired with one of
// the other file, so that no knob takes part in two pairs.
struct TAssignedKnob {
  int Index;
  TKnob Knob;
  bool Matched = false;

  // Whether both name the same parameter (of the same slot).
  bool SameTarget(const TAssignedKnob& other) const {
    return Knob.Target == other.Knob.Target && Knob.Slot == other.Knob.Slot;
  }
};

// Since unassigned knobs are dropped, assigning one shows up as an addition and clearing one as a
// removal. Index keeps the table position, which differs from the position in this list: if only
// knobs 0 and 5 are assigned, they sit at 0 and 1.
std::vector<TAssignedKnob> AssignedKnobs(const TKnobTable::TFields& fields) {
  std::vector<TAssignedKnob> knobs;
  for (int k = 0; k < fields.KnobsRead; ++k)
    if (const TKnob& knob = *fields.Knob(k); knob.Assigned) knobs.push_back({k, knob});
  return knobs;
}

// The first knob of the list not matched yet that pred accepts, or none.
template <typename Pred>
TAssignedKnob* FindKnob(std::vector<TAssignedKnob>& knobs, Pred pred) {
  // The result points into the list, so the caller can set Matched through it; the list must not
  // grow while the pointer is in use.
  for (TAssignedKnob& knob : knobs)
    if (!knob.Matched && pred(knob)) return &knob;
  return nullptr;
}

// Pairs assignments in two passes, exact matches first. If controller 7 is on P and Q in the first
// file and on Q and R in the second, Q is paired with Q, and P and R are left to give one change,
// "P -> R". In a single pass P could take Q and report two changes instead of one.
void CompareAssignments(const TControllerAssignments::TFields& a, const TControllerAssignments::TFields& b,
                        const TPatch& inA, const TPatch& inB, TCollector& out) {
  const std::string section = "controllers";
  size_t start = out.Changes().size();
  // One flag per assignment on each side keeps the pairing one to one, also when a file holds the
  // same assignment twice.
  std::vector<bool> matchedA(a.Assignments.size()), matchedB(b.Assignments.size());
  // The same controller on the same parameter first; then what is left of a controller.
  for (size_t i = 0; i < a.Assignments.size(); ++i)
    for (size_t j = 0; j < b.Assignments.size() && !matchedA[i]; ++j)
      if (!matchedB[j] && a.Assignments[i].Controller == b.Assignments[j].Controller &&
          a.Assignments[i].Target == b.Assignments[j].Target)
        matchedA[i] = matchedB[j] = true;
  auto text = [](const TControllerAssignment& assignment) { return Format("controller %d: ", assignment.Controller); };
  for (size_t i = 0; i < a.Assignments.size(); ++i) {
    if (matchedA[i]) continue;
    const TControllerAssignment& x = a.Assignments[i];
    // Finds the first assignment of the same controller that is still free; reaching the end means
    // the second file has none left for it.
    size_t j = 0;
    while (j < b.Assignments.size() && (matchedB[j] || b.Assignments[j].Controller != x.Controller)) ++j;
    if (j == b.Assignments.size()) {
      TParamRefNames names = ResolveParamRef(inA, x.Target);
      out.Add(section, '-', "controllerRemoved", text(x) + TargetText(inA, x.Target), TargetWhere(x.Target, names, x.Controller));
      continue;
    }
    // Marked at once, so that another leftover of this controller takes the next free one, and the
    // last loop does not report this one as added.
    matchedB[j] = true;
    const TControllerAssignment& y = b.Assignments[j];
    // The change is placed at the new parameter, hence named by the second patch; the text shows
    // both, each named by its own patch.
    TParamRefNames names = ResolveParamRef(inB, y.Target);
    out.Add(section, '~', "controllerChanged", text(x) + TargetText(inA, x.Target) + " -> " + TargetText(inB, y.Target),
            TargetWhere(y.Target, names, x.Controller));
  }
  for (size_t j = 0; j < b.Assignments.size(); ++j)
    if (!matchedB[j]) {
      const TControllerAssignment& y = b.Assignments[j];
      TParamRefNames names = ResolveParamRef(inB, y.Target);
      out.Add(section, '+', "controllerAdded", text(y) + TargetText(inB, y.Target), TargetWhere(y.Target, names, y.Controller));
    }
  // The loops add changes and removals first and additions last; sorting brings those of one
  // controller together.
  SortByControl(out.Changes(), start);
}

// "morph 2 'Wheel'": a group, counted from 1, with its name where the labels give one.
std::string MorphText(int group, const TMorphGroupNames& names) {
  // The number shown is one higher than the stored group: group 1 reads "morph 2". A group outside
  // the name table gets its number only, since indexing with it would read past the end.
  std::string text = Format("morph %d", group + 1);
  if (group >= 0 && group < kMorphGroupCount && names[static_cast<size_t>(group)])
    text += " " + Quoted(*names[static_cast<size_t>(group)]);
  return text;
}

// The group names come from the label chunk whose area is the patch settings. A patch without such
// a chunk gets an empty set of names, and its groups are then shown by number.
TMorphGroupNames GroupNames(const TPatch& patch) {
  TPatchLabels labels(patch);
  const TUnknown3::TFields* settings = labels.OfLocation(TParamRef::kSettings);
  return settings != nullptr ? MorphGroupNames(*settings) : TMorphGroupNames();
}

// The first entry for the variation, or null, which the caller reports as a variation that only
// one file has.
const TMorphVariation* MorphVariationOf(const TUnknown2::TFields& fields, int variation) {
  for (const TMorphVariation& v : fields.Variations)
    if (v.Variation == variation) return &v;
  return nullptr;
}

// The assignments of one variation, matched by their parameter and group.
void CompareMorphVariation(const TMorphVariation& x, const TMorphVariation& y, const TPatch& inA, const TPatch& inB,
                           const TMorphGroupNames& groupsA, const TMorphGroupNames& groupsB, TCollector& out) {
  using TKey = std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>;
  // The group is part of the key, so moving a parameter from one morph group to another gives a
  // removal and an addition, not a change. The range is not part of it, which is what lets a new
  // range be reported as a change.
  auto key = [](const TMorphAssignment& m) { return TKey{m.Target.Area, m.Target.ModuleIndex, m.Target.Param, m.Morph}; };
  // A multimap, because a file may hold the same key more than once; each entry then still finds a
  // partner of its own. It stores pointers into y.Assignments, which must stay as they are while
  // it is in use.
  std::multimap<TKey, const TMorphAssignment*> second;
  for (const TMorphAssignment& m : y.Assignments) second.emplace(key(m), &m);
  std::string variation = ", variation " + Named(x.Variation & 0x0F, FindVariationName) + ": ";
  auto add = [&](char sign, const char* kind, const TMorphAssignment& m, const TPatch& patch,
                 const TMorphGroupNames& groups, const std::string& what, std::optional<int> from, std::optional<int> to) {
    // The caller passes the patch and group names of the file that the change speaks of: the first
    // for a removal, the second otherwise. Control holds the stored group, counted from 0, unlike
    // the text.
    TParamRefNames names = ResolveParamRef(patch, m.Target);
    TWhere where = TargetWhere(m.Target, names, m.Morph);
    where.Variation = x.Variation;
    TDiffChange& change = out.Add("morphs", sign, kind, MorphText(m.Morph, groups) + variation + TargetText(patch, m.Target) + what, where);
    change.Old = from;
    change.New = to;
  };
  for (const TMorphAssignment& m : x.Assignments) {
    auto match = second.find(key(m));
    if (match == second.end()) {
      // A removal has an old range but no new one, and an addition the reverse.
      add('-', "morphRemoved", m, inA, groupsA, Format(", range %d", m.Range), m.Range, std::nullopt);
      continue;
    }
    if (match->second->Range != m.Range)
      add('~', "rangeChanged", m, inB, groupsB, Format(": range %d -> %d", m.Range, match->second->Range), m.Range,
          match->second->Range);
    // Erased whether or not the range changed, so that what remains after the loop is just the
    // additions.
    second.erase(match);
  }
  for (const auto& [where, m] : second)
    add('+', "morphAdded", *m, inB, groupsB, Format(", range %d", m->Range), std::nullopt, m->Range);
}

void CompareMorphs(const TUnknown2::TFields& a, const TUnknown2::TFields& b, const TPatch& inA, const TPatch& inB,
                   TCollector& out) {
  const std::string section = "morphs";
  // The count is compared on its own, because it can differ while the variations hold equal
  // assignments.
  if (a.MorphCount != b.MorphCount)
    out.AddValue(section, "morphCountChanged", Format("morph count: %d -> %d", a.MorphCount, b.MorphCount), {},
                 a.MorphCount, b.MorphCount);
  // Read once here for all variations, and separately for each file, as a group may have been
  // renamed between them.
  TMorphGroupNames groupsA = GroupNames(inA), groupsB = GroupNames(inB);
  TWhere where;
  for (const TMorphVariation& x : a.Variations) {
    where.Variation = x.Variation;
    if (const TMorphVariation* y = MorphVariationOf(b, x.Variation))
      CompareMorphVariation(x, *y, inA, inB, groupsA, groupsB, out);
    else
      out.Add(section, '-', "variationRemoved", "variation " + Named(x.Variation & 0x0F, FindVariationName), where);
  }
  for (const TMorphVariation& y : b.Variations)
    if (MorphVariationOf(a, y.Variation) == nullptr) {
      where.Variation = y.Variation;
      out.Add(section, '+', "variationAdded", "variation " + Named(y.Variation & 0x0F, FindVariationName), where);
    }
}

// A label entry by the parameter it names.
using TLabelKey = std::tuple<uint8_t, uint8_t, uint8_t>;
using TLabelEntries = std::multimap<TLabelKey, const TLabelEntry*>;

// A module entry does not hold its area, so the key takes it from the chunk. The map keeps
// pointers into the chunk, which must therefore outlive it.
void AddEntries(TLabelEntries& entries, const TUnknown3::TFields& chunk) {
  for (const TLabelModule& module : chunk.Modules)
    for (const TLabelEntry& entry : module.Entries) entries.emplace(TLabelKey{chunk.Area, module.ModuleIndex, entry.Param}, &entry);
}

// Joins the quoted labels with commas; an entry that holds no labels at all gives "no label".
std::string LabelsText(const TLabelEntry& entry) {
  std::string text;
  for (const std::string& label : entry.Labels) text += (text.empty() ? "" : ", ") + Quoted(label);
  return text.empty() ? "no label" : text;
}

// Takes b by value because matched entries are erased from it, leaving the additions at the end.
// Each pair gives at most one change: the text flag is looked at only when the labels are equal.
void CompareLabelEntries(const TLabelEntries& a, TLabelEntries b, const TPatch& inA, const TPatch& inB, TCollector& out) {
  const std::string section = "labels";
  auto add = [&](char sign, const char* kind, const TLabelKey& key, const TPatch& patch,
                 const std::string& what) -> TDiffChange& {
    // Rebuilds the reference from the key, whose parts are the area, the module index and the
    // parameter, in this order.
    TParamRef ref{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
    TParamRefNames names = ResolveParamRef(patch, ref);
    return out.Add(section, sign, kind, TargetText(patch, ref) + ": " + what, TargetWhere(ref, names));
  };
  for (const auto& [key, x] : a) {
    auto match = b.find(key);
    if (match == b.end()) {
      add('-', "labelsRemoved", key, inA, "labels " + LabelsText(*x));
      continue;
    }
    const TLabelEntry& y = *match->second;
    if (x->Labels != y.Labels)
      add('~', "labelsChanged", key, inB, "labels " + LabelsText(*x) + " -> " + LabelsText(y));
    else if (x->IsText != y.IsText) {
      TDiffChange& change = add('~', "labelsChanged", key, inB, Format("is text %d -> %d", x->IsText, y.IsText));
      change.Old = x->IsText;
      change.New = y.IsText;
    }
    b.erase(match);
  }
  for (const auto& [key, y] : b) add('+', "labelsAdded", key, inB, "labels " + LabelsText(*y));
}

// Note 60 with velocities 100 and 0, then note 64 with 90 and 0, gives "60 (100, 0), 64 (90, 0)";
// an empty list gives "none".
std::string NotesText(const std::vector<TNoteRecord>& notes) {
  std::string text;
  for (const TNoteRecord& note : notes)
    text += Format("%s%d (%d, %d)", text.empty() ? "" : ", ", note.Note, note.AttackVelocity, note.ReleaseVelocity);
  return text.empty() ? "none" : text;
}

void CompareCurrentNote(const TUnknown1::TFields& a, const TUnknown1::TFields& b, TCollector& out) {
  const std::string section = "current note";
  // A table of member pointers, so one loop can compare the three fields and report each as a
  // change of its own with its old and new value.
  const std::pair<const char*, uint8_t TNoteRecord::*> fields[] = {
      {"note", &TNoteRecord::Note},
      {"attack velocity", &TNoteRecord::AttackVelocity},
      {"release velocity", &TNoteRecord::ReleaseVelocity}};
  for (const auto& [name, field] : fields) {
    int x = a.Current.*field, y = b.Current.*field;
    if (x != y) out.AddValue(section, "noteChanged", Format("%s: %d -> %d", name, x, y), {}, x, y);
  }
  auto same = [](const TNoteRecord& x, const TNoteRecord& y) {
    return x.Note == y.Note && x.AttackVelocity == y.AttackVelocity && x.ReleaseVelocity == y.ReleaseVelocity;
  };
  // The form with both ends also handles lists of different length. Any difference in length,
  // order or value gives a single change that shows both lists in full.
  if (!std::equal(a.LastNotes.begin(), a.LastNotes.end(), b.LastNotes.begin(), b.LastNotes.end(), same))
    out.Add(section, '~', "lastNotesChanged", "last notes: " + NotesText(a.LastNotes) + " -> " + NotesText(b.LastNotes));
}

// The kinds in the order of their sections.
constexpr std::array kKinds = {TChunkKind::PatchSettings,         TChunkKind::KnobAssignments,
                               TChunkKind::ControllerAssignments, TChunkKind::MorphAssignments,
                               TChunkKind::ParameterLabels,       TChunkKind::CurrentNote};

// These names must stay equal to the section names written out in the comparers, or the changes of
// one chunk would end up under two sections. The empty default is not reached for the kinds in
// kKinds.
std::string SectionOf(TChunkKind kind) {
  switch (kind) {
    case TChunkKind::PatchSettings: return "settings";
    case TChunkKind::KnobAssignments: return "knobs";
    case TChunkKind::ControllerAssignments: return "controllers";
    case TChunkKind::MorphAssignments: return "morphs";
    case TChunkKind::ParameterLabels: return "labels";
    case TChunkKind::CurrentNote: return "current note";
    default: return {};
  }
}

// Reads both chunks and compares their fields when both were read whole.
template <typename TChunk, typename Compare>
void CompareRead(const TPatchChunk* x, const TPatchChunk* y, const TChunkRow& row, const std::string& section,
                 TCollector& out, Compare compare) {
  typename TChunk::TFields fx = FieldsOf<TChunk>(x), fy = FieldsOf<TChunk>(y);
  if (BothRead(fx, fy, ChunkCaption(row), section, out)) compare(fx, fy);
}

// The labels of every chunk both files read whole; the others are marked.
void CompareLabels(const TPatch& a, const TPatch& b, const TChunkRow& row, TKnown& known, TCollector& out) {
  const std::string section = SectionOf(row.Kind);
  TLabelEntries first, second;
  std::vector<TUnknown3::TFields> fields;
  // Room for both files' fields of every slot, so that emplace_back never moves the elements.
  // Otherwise adding fy could leave fx dangling, and the label maps point into these fields until
  // the comparison below.
  fields.reserve(2 * row.SlotCount);
  for (int i = 0; i < row.SlotCount; ++i) {
    const TPatchChunk* x = a.Unknown3(i);
    const TPatchChunk* y = b.Unknown3(i);
    // A skipped slot adds entries to neither map. Adding just one side would make all its labels
    // look added or removed.
    if (!known.Both(row, i, section) || SameBytes(x, y)) continue;
    const TUnknown3::TFields& fx = fields.emplace_back(FieldsOf<TUnknown3>(x));
    const TUnknown3::TFields& fy = fields.emplace_back(FieldsOf<TUnknown3>(y));
    if (!BothRead(fx, fy, ChunkCaption(row, i), section, out)) continue;
    AddEntries(first, fx);
    AddEntries(second, fy);
  }
  // Compared only after all slots are gathered, so an entry that sits in a different chunk of the
  // second file can still be matched by its key.
  CompareLabelEntries(first, second, a, b, out);
}

}  // namespace

// Two absent chunks count as the same, one absent and one present as different. The lengths are
// checked first, which spares comparing the bytes when they differ.
bool SameBytes(const TPatchChunk* x, const TPatchChunk* y) {
  if (x == nullptr || y == nullptr) return x == y;
  return x->DataLength == y->DataLength && x->DataBytes() == y->DataBytes();
}

// Pairs knobs in three passes, from the closest match to the loosest. With P on knob 0 and Q on
// knob 1 before, and Q on knob 0 and R on knob 1 after, the second pass reports Q as moved from 1
// to 0. Knob 0 is then taken, so P is removed and R is added.
void CompareKnobs(const TKnobTable::TFields& a, const TKnobTable::TFields& b, const TKnobPatches& inA,
                  const TKnobPatches& inB, const std::string& section, TCollector& out) {
  size_t start = out.Changes().size();
  std::vector<TAssignedKnob> first = AssignedKnobs(a), second = AssignedKnobs(b);
  auto add = [&](char sign, const char* kind, int knob, const TKnobPatches& patches, const TKnob& fields,
                 const std::string& text) -> TDiffChange& {
    // The slot must be set before Add and stays in the collector afterwards, which is why it is
    // reset to -1 once all knobs are done.
    if (patches.Global) out.SetSlot(fields.Slot);
    TParamRefNames names = ResolveParamRef(patches.Of(fields), fields.Target);
    return out.Add(section, sign, kind, "knob " + KnobText(knob) + text, TargetWhere(fields.Target, names, knob));
  };
  // The same parameter on the same knob; then on another knob; what is left changed on its knob.
  for (TAssignedKnob& x : first)
    if (TAssignedKnob* y = FindKnob(second, [&](const TAssignedKnob& k) { return k.Index == x.Index && k.SameTarget(x); })) {
      x.Matched = y->Matched = true;
      if (x.Knob.Flag != y->Knob.Flag) {
        TDiffChange& change = add('~', "knobFlagChanged", x.Index, inB, y->Knob,
                                  ": " + KnobTarget(inB, y->Knob) + Format(": flag %d -> %d", x.Knob.Flag, y->Knob.Flag));
        change.Old = x.Knob.Flag;
        change.New = y->Knob.Flag;
      }
    }
  for (TAssignedKnob& x : first)
    if (TAssignedKnob* y = !x.Matched ? FindKnob(second, [&](const TAssignedKnob& k) { return k.SameTarget(x); }) : nullptr) {
      x.Matched = y->Matched = true;
      // The change is filed under the old knob, while Old and New hold the two knob indices and
      // not parameter values.
      TDiffChange& change = add('~', "knobMoved", x.Index, inB, y->Knob, " -> " + KnobText(y->Index) + ": " + KnobTarget(inB, y->Knob));
      change.Old = x.Index;
      change.New = y->Index;
    }
  for (TAssignedKnob& x : first) {
    if (x.Matched) continue;
    // The knob is still assigned but to another parameter, so one change replaces a removal and an
    // addition.
    if (TAssignedKnob* y = FindKnob(second, [&](const TAssignedKnob& k) { return k.Index == x.Index; })) {
      y->Matched = true;
      add('~', "knobChanged", x.Index, inB, y->Knob, ": " + KnobTarget(inA, x.Knob) + " -> " + KnobTarget(inB, y->Knob));
    } else {
      add('-', "knobRemoved", x.Index, inA, x.Knob, ": " + KnobTarget(inA, x.Knob));
    }
  }
  for (TAssignedKnob& y : second)
    if (!y.Matched) add('+', "knobAdded", y.Index, inB, y.Knob, ": " + KnobTarget(inB, y.Knob));
  // A global knob's changes went to its slot; the rest of them is the performance's.
  if (inA.Global) out.SetSlot(-1);
  if (a.KnobCount != b.KnobCount)
    out.AddValue(section, "knobCountChanged", Format("knob count: %d -> %d", a.KnobCount, b.KnobCount), {}, a.KnobCount,
                 b.KnobCount);
  // The passes add changes grouped by kind; this puts them in knob order, slot by slot for global
  // knobs.
  SortByControl(out.Changes(), start);
}

// Compares the control chunks of a and b, where a is the older side of each change. The current
// note is compared only when all is set.
void CompareControls(const TPatch& a, const TPatch& b, bool all, TKnown& known, TDisplayTexts& texts, TCollector& out) {
  for (TChunkKind kind : kKinds) {
    const TChunkRow& row = ChunkRowOf(kind);
    const std::string section = SectionOf(kind);
    if (kind == TChunkKind::CurrentNote && !all) continue;
    // Labels can fill several slots that have to be matched together, so they do not take the path
    // for a single chunk below.
    if (kind == TChunkKind::ParameterLabels) {
      CompareLabels(a, b, row, known, out);
      continue;
    }
    const TPatchChunk* x = a.Slot(row.Slot);
    const TPatchChunk* y = b.Slot(row.Slot);
    // Equal bytes need no decoding, and two absent chunks count as equal too.
    if (!known.Both(row, 0, section) || SameBytes(x, y)) continue;
    switch (kind) {
      case TChunkKind::PatchSettings:
        CompareRead<TPatchSettings>(x, y, row, section, out,
                                    [&](const auto& fx, const auto& fy) { CompareSettings(fx, fy, a, texts, out); });
        break;
      case TChunkKind::KnobAssignments:
        CompareRead<TKnobAssignments>(x, y, row, section, out, [&](const auto& fx, const auto& fy) {
          // Global is false for a patch's own knobs, so their texts get no slot prefix and the
          // collector's slot is left alone.
          CompareKnobs(fx, fy, {{&a}, false}, {{&b}, false}, section, out);
        });
        break;
      case TChunkKind::ControllerAssignments:
        CompareRead<TControllerAssignments>(x, y, row, section, out,
                                            [&](const auto& fx, const auto& fy) { CompareAssignments(fx, fy, a, b, out); });
        break;
      case TChunkKind::MorphAssignments:
        CompareRead<TUnknown2>(x, y, row, section, out,
                               [&](const auto& fx, const auto& fy) { CompareMorphs(fx, fy, a, b, out); });
        break;
      case TChunkKind::CurrentNote:
        CompareRead<TUnknown1>(x, y, row, section, out,
                               [&](const auto& fx, const auto& fy) { CompareCurrentNote(fx, fy, out); });
        break;
      default: break;
    }
  }
}

}  // namespace ps
