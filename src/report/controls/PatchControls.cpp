/*
 * Gathers what the small chunks of a patch say about its controls into one plain structure. A
 * maker used once goes through the chunks part by part, resolves each parameter reference to names
 * and a value, and moves the result out at the end. While it fills the lists it also builds two
 * indexes by parameter, one for assignments and one for labels, which the lookup methods use
 * later. The indexes hold positions in the lists, so the lists must not be reordered once they are
 * filled.
 */
#include "report/controls/PatchControls.h"

#include <algorithm>

#include "format/Patch.h"
#include "knowledge/DisplayRule.h"
#include "report/controls/SettingsWords.h"

namespace ps {
namespace {

// Settings module 1: the dials, then the modes of the eight morph groups.
constexpr int kMorphModule = 1;
constexpr int kFirstMode = 8;

TPlayedNote Played(const TNoteRecord& record) {
  return {record.Note, NoteName(record.Note), record.AttackVelocity, record.ReleaseVelocity};
}

// Serves for one Make only, since Make moves the collected controls out. The patch and the rules
// are borrowed and must outlive it.
class TControlsMaker {
public:
  TControlsMaker(const TPatch& patch, const TDisplayRules* rules) : FPatch(patch), FTargets(patch, rules) {
    FControls.ActiveVariation = FTargets.ActiveVariation();
  }

  TPatchControls Make() {
    Knobs();
    Controllers();
    Morphs();
    Settings();
    Labels();
    Notes();
    // MorphRanges adds the uses variation by variation, so the groups come mixed. The sort must be
    // stable to keep file order within a group: (group 3, variation 0), (1, 0), (1, 1) becomes (1,
    // 0), (1, 1), (3, 0).
    for (auto& [key, assignments] : FControls.Assignments)
      std::stable_sort(assignments.Morphs.begin(), assignments.Morphs.end(),
                       [](const auto& a, const auto& b) { return a.Group < b.Group; });
    return std::move(FControls);
  }

private:
  void Knobs() {
    const TKnobAssignments* chunk = FPatch.KnobAssignments();
    if (chunk == nullptr) return;
    TKnobTable::TFields fields = chunk->Decode();
    FControls.KnobStatus = TPartStatus::Of(fields);
    FControls.KnobCount = fields.KnobCount;
    // The loop runs to the number of knobs read, not to the stored count, so a chunk that broke
    // off gives just the knobs it holds. Going up by index also keeps the list sorted, which
    // FindKnob relies on.
    for (int k = 0; k < fields.KnobsRead; ++k) {
      const TKnob& knob = fields.Knobs[static_cast<size_t>(k)];
      if (!knob.Assigned) continue;
      // The size before the push is the position the new knob will get, so this line has to come
      // before the one that adds it.
      Assignments(knob.Target).Knobs.push_back(static_cast<int>(FControls.Knobs.size()));
      FControls.Knobs.push_back({k, KnobLabel(k), FTargets.Resolve(knob.Target), knob.Flag, -1});
    }
  }

  void Controllers() {
    const TControllerAssignments* chunk = FPatch.ControllerAssignments();
    if (chunk == nullptr) return;
    TControllerAssignments::TFields fields = chunk->Decode();
    FControls.ControllerStatus = TPartStatus::Of(fields);
    for (const TControllerAssignment& assignment : fields.Assignments) {
      Assignments(assignment.Target).Controllers.push_back(static_cast<int>(FControls.Controllers.size()));
      FControls.Controllers.push_back({assignment.Controller, FTargets.Resolve(assignment.Target)});
    }
  }

  // Any one of three chunks is enough to make all eight groups; what the other two would have
  // given stays at its defaults. With none of them the list stays empty, which HasAnyPart reads as
  // no morphs.
  void Morphs() {
    const TUnknown2* chunk = FPatch.Unknown2();
    const TUnknown3* labels = FPatch.ParameterLabels(TParamRef::kSettings);
    const TPatchSettings::TFields* settings = FTargets.Settings();
    if (chunk == nullptr && labels == nullptr && settings == nullptr) return;
    std::vector<TMorphGroup>& groups = FControls.Morphs;
    // The groups must exist before GroupNames and MorphRanges run, as both write into them by
    // index.
    groups.resize(TMorphGroup::kCount);
    for (int g = 0; g < TMorphGroup::kCount; ++g) {
      groups[g].Index = g;
      // Group 2 has its dial at parameter 2 and its mode at parameter 8 + 2 = 10 of the same
      // settings module.
      TControlTarget dial = FTargets.Resolve({TParamRef::kSettings, kMorphModule, static_cast<uint8_t>(g)});
      TControlTarget mode = FTargets.Resolve({TParamRef::kSettings, kMorphModule, static_cast<uint8_t>(kFirstMode + g)});
      groups[g].Dial = dial.Value;
      groups[g].DialText = std::move(dial.ValueText);
      groups[g].Mode = mode.Value;
      groups[g].ModeText = std::move(mode.ValueText);
    }
    if (labels != nullptr) GroupNames(*labels);
    if (chunk != nullptr) MorphRanges(*chunk);
  }

  void GroupNames(const TUnknown3& chunk) {
    TUnknown3::TFields fields = chunk.Decode();
    FControls.GroupLabelStatus = TPartStatus::Of(fields);
    for (TMorphGroup& group : FControls.Morphs)
      if (const TLabelEntry* entry = fields.FindEntry(kMorphModule, kFirstMode + group.Index);
          entry != nullptr && !entry->Labels.empty())
        group.Name = entry->Labels.front();
  }

  void MorphRanges(const TUnknown2& chunk) {
    TUnknown2::TFields fields = chunk.Decode();
    FControls.MorphStatus = TPartStatus::Of(fields);
    for (const TMorphVariation& variation : fields.Variations)
      for (const TMorphAssignment& assignment : variation.Assignments) {
        // A group outside the eight is kept nowhere but in the raw chunk.
        if (assignment.Morph >= TMorphGroup::kCount) continue;
        std::vector<TMorphRanges>& ranges = FControls.Morphs[assignment.Morph].Variations;
        // Assignments of one variation that follow each other share an entry; a new entry opens
        // when the number differs from the last one. A variation that moves nothing in this group
        // therefore has no entry in it.
        if (ranges.empty() || ranges.back().Variation != variation.Variation) ranges.push_back({variation.Variation, {}});
        ranges.back().Ranges.push_back({FTargets.Resolve(assignment.Target), assignment.Range});
        // The same assignment is also noted under its parameter, so it can be found from either
        // side.
        Assignments(assignment.Target).Morphs.push_back({assignment.Morph, variation.Variation, assignment.Range});
      }
  }

  void Settings() {
    const TPatchSettings::TFields* settings = FTargets.Settings();
    if (settings == nullptr) return;
    FControls.SettingsStatus = TPartStatus::Of(*settings);
    // The variations of the first set, which every set repeats.
    if (settings->Sets.empty()) return;
    // The set's records only supply the variation numbers; the words for each are made from the
    // settings as a whole.
    for (const TPatchSettings::TRecord& record : settings->Sets.front().Records)
      FControls.Settings.push_back({record.Variation, record.Variation == FControls.ActiveVariation,
                                    SettingsWords(*settings, record.Variation, FTargets.Rules())});
  }

  void Labels() {
    for (int location : {TParamRef::kFX, TParamRef::kVA}) {
      const TUnknown3* chunk = FPatch.ParameterLabels(location);
      if (chunk == nullptr) continue;
      TUnknown3::TFields fields = chunk->Decode();
      FControls.LabelStatus[static_cast<size_t>(location)] = TPartStatus::Of(fields);
      // The loops take the modules and entries by plain reference because the label texts are
      // moved out of the decoded fields below.
      for (TLabelModule& module : fields.Modules)
        for (TLabelEntry& entry : module.Entries) {
          TParamRef ref{static_cast<uint8_t>(location), module.ModuleIndex, entry.Param};
          bool named = std::any_of(entry.Labels.begin(), entry.Labels.end(), [](auto& l) { return !l.empty(); });
          // Should a parameter come twice, its first entry with a text that is not empty wins.
          // Entries without any text are passed over before this check and do not block a later
          // one.
          if (!named || FControls.LabelIndex.contains(TPatchControls::ParamKey(ref))) continue;
          // As with the knobs, the size before the push is the new entry's position.
          FControls.LabelIndex.emplace(TPatchControls::ParamKey(ref), FControls.Labels.size());
          FControls.Labels.push_back({ref, std::move(entry.Labels)});
        }
    }
  }

  void Notes() {
    const TUnknown1* chunk = FPatch.Unknown1();
    if (chunk == nullptr) return;
    TUnknown1::TFields fields = chunk->Decode();
    FControls.NoteStatus = TPartStatus::Of(fields);
    // The current note is the first field: a chunk that stopped at it holds none.
    if (fields.StopByte > TChunkFieldReader::kHeaderBits / 8) FControls.Notes.push_back(Played(fields.Current));
    for (const TNoteRecord& record : fields.LastNotes) FControls.Notes.push_back(Played(record));
  }

  // Makes an empty entry at the first use of a parameter. Callers add to it at once, so a
  // parameter in the map has at least one use. The key puts area, module and parameter in a byte
  // each: 1, 2 and 3 give 0x010203.
  TParamAssignments& Assignments(const TParamRef& ref) { return FControls.Assignments[TPatchControls::ParamKey(ref)]; }

  const TPatch& FPatch;
  TTargetResolver FTargets;
  TPatchControls FControls;
};

}  // namespace

std::string NoteName(int note) {
  std::string name;
  AppendNoteName(name, note);
  return name;
}

namespace {

// Compares the references and the ranges place by place, so the same moves in another order count
// as different. The resolved texts are left out.
bool SameRanges(const TMorphRanges& a, const TMorphRanges& b) {
  if (a.Ranges.size() != b.Ranges.size()) return false;
  for (size_t i = 0; i < a.Ranges.size(); ++i)
    if (a.Ranges[i].Target.Ref != b.Ranges[i].Target.Ref || a.Ranges[i].Range != b.Ranges[i].Range) return false;
  return true;
}

}  // namespace

// Each variation not yet told opens a line and draws in all later ones like it. If variations 0, 1
// and 8 are alike and 2 differs, the lines are 0, 1, 8 and then 2. The lines point into
// Variations, so they hold only while that list is unchanged.
std::vector<TMorphRangeLine> TMorphGroup::RangeLines() const {
  std::vector<TMorphRangeLine> lines;
  std::vector<bool> said(Variations.size(), false);
  for (size_t v = 0; v < Variations.size(); ++v) {
    if (said[v]) continue;
    TMorphRangeLine& line = lines.emplace_back();
    line.Ranges = &Variations[v];
    // Starting at v itself puts the line's own variation first in its list and marks it as told.
    for (size_t w = v; w < Variations.size(); ++w) {
      if (said[w] || !SameRanges(Variations[v], Variations[w])) continue;
      said[w] = true;
      line.Variations.push_back(Variations[w].Variation);
    }
  }
  return lines;
}

bool TPatchControls::HasAnyPart() const {
  return KnobStatus.Present || ControllerStatus.Present || !Morphs.empty() || !Settings.empty() || NoteStatus.Present;
}

// A binary search, which needs Knobs in rising order of index. Where the index is not assigned it
// stops at the next higher knob or at the end, hence the check for equality.
const TKnobControl* TPatchControls::FindKnob(int index) const {
  auto found = std::lower_bound(Knobs.begin(), Knobs.end(), index,
                                [](const TKnobControl& knob, int i) { return knob.Index < i; });
  return found != Knobs.end() && found->Index == index ? &*found : nullptr;
}

// The pointer leads into Labels and is valid as long as that list is not changed.
const std::vector<std::string>* TPatchControls::LabelsOf(const TParamRef& ref) const {
  auto found = LabelIndex.find(ParamKey(ref));
  return found != LabelIndex.end() ? &Labels[found->second].Labels : nullptr;
}

const TParamAssignments* TPatchControls::AssignmentsOf(const TParamRef& ref) const {
  auto found = Assignments.find(ParamKey(ref));
  return found != Assignments.end() ? &found->second : nullptr;
}

TPatchControls MakePatchControls(const TPatch& patch, const TDisplayRules* rules) {
  return TControlsMaker(patch, rules).Make();
}

}  // namespace ps
