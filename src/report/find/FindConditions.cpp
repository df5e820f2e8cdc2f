/*
 * Parses the texts of search options into stored conditions and tests decoded files against them.
 * The setters do their parsing and checking up front and throw EConvertError on a text they can't
 * use, so matching works on numbers, indexes and lowered text. Match settles the file's own
 * conditions first, then hands its patch, or a performance's slots in turn, to MatchPatch, which
 * ends in MatchControls. A condition that holds adds a line to the reasons and the first that
 * fails ends the test of that patch. The search helpers return the reason's text, and an empty
 * string means nothing was found.
 */
#include "report/find/FindConditions.h"

#include <algorithm>
#include <charconv>

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextCompare.h"
#include "format/FileDecoder.h"
#include "format/ParamRefNames.h"
#include "report/controls/ControlNames.h"
#include "report/controls/PatchLabels.h"
#include "knowledge/DisplayRules.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// The whole text must be one decimal number: "12" gives 12, while "12a", " 12", "+12", an empty
// text and a number too large for int give nothing. from_chars ignores the locale and reports
// overflow as an error.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Negative numbers parse in Number but are refused here, so callers can store the result as a
// count or an index without checking its sign. what is the option's name, put at the front of the
// message.
int NumberOrFail(const std::string& text, const char* what) {
  std::optional<int> value = Number(text);
  if (!value || *value < 0) throw EConvertError(Format("%s must be a number, not '%s'", what, text));
  return *value;
}

// The index of the name in the table (any letter case), or a number within it.
template <typename Name>
int NamedIndex(const std::string& text, int count, Name name, const char* what) {
  // Names are tried before numbers, so a name that is itself made of digits wins over the index of
  // the same digits.
  for (int i = 0; i < count; ++i)
    if (SameText(name(i), text)) return i;
  // The number is an index from 0, so with a count of 16 "15" is taken and "16" falls through to
  // the error, which lists the known names.
  if (std::optional<int> value = Number(text); value && *value >= 0 && *value < count) return *value;
  std::string known;
  for (int i = 0; i < count; ++i) known += (i > 0 ? ", " : "") + std::string(name(i));
  throw EConvertError(Format("%s must be one of %s, not '%s'", what, known, text));
}

// N or LOW..HIGH, both numbers.
TCountRange ReadRange(const std::string& text, const char* option) {
  // "2..8" splits at position 1 into 2 and 8, and "4" becomes 4..4. Both ends are required: "..8"
  // leaves an empty low part, which NumberOrFail refuses.
  size_t dots = text.find("..");
  if (dots == std::string::npos) {
    int n = NumberOrFail(text, option);
    return {n, n};
  }
  TCountRange range{NumberOrFail(text.substr(0, dots), option), NumberOrFail(text.substr(dots + 2), option)};
  if (range.Low > range.High) throw EConvertError(Format("%s %s is an empty range", option, text));
  return range;
}

// The module types of a short or long name of the knowledge (any letter case), or of a number.
std::vector<int> ModuleTypes(const std::string& name, const TModuleKnowledgeTable* knowledge, const char* option) {
  // One name may stand for several types, so all that match are collected and the caller treats
  // them as alternatives. The result is never empty, since a name without a match either parses as
  // a number or throws.
  std::vector<int> types;
  if (knowledge != nullptr)
    for (int i = 0; i < knowledge->GetCount(); ++i) {
      const TModuleKnowledge* type = knowledge->GetKnowledge(i);
      if (SameText(type->ShortName, name) || SameText(type->LongName, name)) types.push_back(type->ModuleType);
    }
  if (types.empty()) {
    // Reached when no name matched, or without any knowledge. The number needs no entry in the
    // knowledge; it only has to lie in 0 to 255.
    std::optional<int> number = Number(name);
    if (!number || *number < 0 || *number > 255)
      throw EConvertError(
          Format("%s must name a module type of the knowledge or give its number, not '%s'", option, name));
    types.push_back(*number);
  }
  return types;
}

// Every module of both areas, VA first.
template <typename Visit>
void ForEachModule(const TPatch& patch, Visit visit) {
  // Empty places in the module list are skipped. The visitor can't end the walk, so callers that
  // want the first hit test whether they already have one.
  for (int location : kAreasInReportOrder)
    for (const auto& module : patch.Area(location).Modules())
      if (module) visit(*module, location);
}

std::string ModuleText(const TModule& module, int location) {
  return Format("%s module %d '%s' (%s)", AreaName(location), module.ModuleIndex, module.GetName(), module.ShortName());
}

// What a knob, a controller, a morph or a label names: "VA module 3 'Osc' (OscB): Wave",
// "settings Gain: Volume".
std::string TargetText(const TPatch& patch, const TParamRef& ref) {
  // Three levels of detail, by what the reference resolves to: the full module text when there is
  // a module object, the area and the resolved text when it was found without one, and otherwise
  // the bare module index with the resolved text in brackets.
  TParamRefNames names = ResolveParamRef(patch, ref);
  std::string module = names.Module != nullptr ? ModuleText(*names.Module, ref.Area)
                       : names.ModuleFound      ? std::string(RefAreaName(ref.Area)) + " " + names.ModuleText
                                                : Format("%s module %d (%s)", RefAreaName(ref.Area), ref.ModuleIndex, names.ModuleText);
  return module + ": " + names.ParamText;
}

// A knob with what to call it: "knob A1-1 (0)", "global knob B2-3 (34)".
using TNamedKnob = std::pair<std::string, TKnob>;

std::vector<TNamedKnob> KnobsOf(const TPatch& patch, const std::vector<TFindConditions::TGlobalKnob>* globalKnobs) {
  // The knobs are copied into the list because the decoded table lives only inside the block
  // below. The patch's own knobs come first, so FindKnob prefers them to global ones.
  std::vector<TNamedKnob> knobs;
  if (const TKnobAssignments* chunk = patch.KnobAssignments()) {
    TKnobTable::TFields fields = chunk->Decode();
    // KnobsRead bounds the walk to the knobs that decoding reached, and unassigned ones are left
    // out, so FindKnob may take every target as real.
    for (int k = 0; k < fields.KnobsRead; ++k)
      if (const TKnob& knob = *fields.Knob(k); knob.Assigned) knobs.emplace_back("knob " + KnobText(k), knob);
  }
  if (globalKnobs != nullptr)
    for (const auto& [k, knob] : *globalKnobs) knobs.emplace_back("global knob " + KnobText(k), knob);
  return knobs;
}

// The first knob on a parameter of the params (a module type and a parameter index, -1 for any).
std::string FindKnob(const TPatch& patch, const std::vector<TNamedKnob>& knobs, const std::vector<std::pair<int, int>>& params) {
  for (const auto& [name, knob] : knobs) {
    const TParamRef& ref = knob.Target;
    // A settings reference has no module in a patch area, so it gets a null pointer and fits no
    // condition. The same happens to a knob whose module index is not in the patch.
    const TModule* module = ref.Area != TParamRef::kSettings ? patch.Area(ref.Area).Module(ref.ModuleIndex) : nullptr;
    auto fits = [&](const std::pair<int, int>& param) {
      // The pair {12, -1} fits any parameter of a type 12 module, {12, 3} only its parameter 3.
      return module != nullptr && param.first == module->GetTypeId() && (param.second < 0 || param.second == ref.Param);
    };
    if (std::any_of(params.begin(), params.end(), fits)) return name + ": " + TargetText(patch, ref);
  }
  return {};
}

// The first morph assignment: "morph 1 moves VA module 1 'Osc' (OscB): Coarse in variation 1".
std::string FindMorph(const TPatch& patch) {
  const TUnknown2* chunk = patch.Unknown2();
  if (chunk == nullptr) return {};
  TUnknown2::TFields fields = chunk->Decode();
  // Variations without assignments are passed over, and the first assignment of the first one that
  // has some is reported. Morphs are stored from 0 and shown from 1, so a stored 0 reads "morph
  // 1".
  for (const TMorphVariation& variation : fields.Variations)
    if (!variation.Assignments.empty()) {
      const TMorphAssignment& first = variation.Assignments.front();
      return Format("morph %d moves %s in variation %s", first.Morph + 1, TargetText(patch, first.Target),
                    VariationName(variation.Variation & 0x0F));
    }
  return {};
}

// The first label of a module's parameter (the user's own) that contains text (in lower case).
std::string FindLabel(const TPatch& patch, const std::string& text) {
  // Labels are lowered one by one as they are compared, so text has to arrive in lower case
  // already, as SetLabel stores it. An empty text is contained in every label and finds the first
  // one outside the settings area.
  TPatchLabels labels(patch);
  for (const TUnknown3::TFields& chunk : labels.Chunks())
    for (const TLabelModule& module : chunk.Modules)
      for (const TLabelEntry& entry : module.Entries)
        for (const std::string& label : entry.Labels)
          if (chunk.Area != TParamRef::kSettings && LowerCase(label).find(text) != std::string::npos)
            return "'" + label + "': " + TargetText(patch, {chunk.Area, module.ModuleIndex, entry.Param});
  return {};
}

// "on in variation 1" when the arpeggiator's switch (settings module Arp, parameter Arp on) is on
// in the record of the description's active variation.
std::string FindArpeggiator(const TPatch& patch) {
  constexpr int kArpModule = 6;
  constexpr size_t kArpOn = 0;
  const TPatchDescription* description = patch.PatchDescription();
  const TPatchSettings* chunk = patch.PatchSettings();
  if (description == nullptr || chunk == nullptr) return {};
  TPatchSettings::TFields fields = chunk->Decode();
  const TPatchSettings::TSet* set = fields.FindSet(kArpModule);
  if (set == nullptr) return {};
  // The size test comes before the read because a record may hold fewer values than expected; such
  // a record counts as not on. Records of other variations are ignored even when their switch is
  // on.
  for (const TPatchSettings::TRecord& record : set->Records)
    if (record.Variation == description->ActiveVariation && record.Values.size() > kArpOn && record.Values[kArpOn] != 0)
      return "on in variation " + VariationName(record.Variation & 0x0F);
  return {};
}

// Notes the reason of what was found, the condition's name before it; false when nothing was.
bool Found(const std::string& found, const std::string& condition, std::vector<std::string>& reasons) {
  // The separator belongs to condition, as the callers differ: "morphed: " brings a colon, while
  // "label " goes straight before the quoted label that FindLabel returns.
  if (found.empty()) return false;
  reasons.push_back(condition + found);
  return true;
}

}  // namespace

// Each call adds a condition of its own, and all of them must be met. The types found for one name
// are alternatives within that condition, so any one of them is enough.
void TFindConditions::AddModule(const std::string& name, const TModuleKnowledgeTable* knowledge) {
  FModules.push_back({name, ModuleTypes(name, knowledge, "--module")});
}

// Replaces the whole range, including an end set earlier by a minimum or a maximum.
void TFindConditions::SetModuleCount(const std::string& count) {
  int n = NumberOrFail(count, "--module-count");
  FModuleCount = TCountRange{n, n};
}

// Changes only the low end and keeps the high one, so that a minimum and a maximum share one
// range. With nothing set before, a minimum of 4 gives 4..1073741824.
void TFindConditions::SetMinModules(const std::string& count) {
  TCountRange range = FModuleCount.value_or(TCountRange{});
  range.Low = NumberOrFail(count, "--min-modules");
  FModuleCount = range;
}

void TFindConditions::SetMaxModules(const std::string& count) {
  TCountRange range = FModuleCount.value_or(TCountRange{});
  range.High = NumberOrFail(count, "--max-modules");
  // A minimum of 5 followed by a maximum of 3 ends here. The range is stored only after this test,
  // so a throw leaves the earlier one in place.
  if (range.Low > range.High)
    throw EConvertError(Format("--max-modules %d is below --min-modules %d: no file can match", range.High, range.Low));
  FModuleCount = range;
}

void TFindConditions::SetCategory(const std::string& name) {
  // The table index is stored, and MatchPatch compares it directly with the category in the
  // description. The other named settings below work the same way with their own table sizes.
  FCategory = NamedIndex(name, 16, [](int i) { return CategoryName(i); }, "--category");
}

void TFindConditions::SetVoices(const std::string& voices) { FVoices = ReadRange(voices, "--voices"); }

void TFindConditions::SetMonoPoly(const std::string& name) {
  FMonoPoly = NamedIndex(name, 3, [](int i) { return MonoPolyName(i); }, "--mono-poly");
}

void TFindConditions::SetCableColour(const std::string& name) {
  FCableColour = NamedIndex(name, 7, [](int i) { return CableColorName(i); }, "--cable-color");
}

// Lowered once here and compared with lowered module names in MatchPatch, which makes the search
// ignore letter case.
void TFindConditions::SetName(const std::string& text) { FName = LowerCase(text); }

void TFindConditions::SetNotes(const std::string& pattern) {
  try {
    // Compiling comes first: if the pattern is bad, the assignment never happens and the earlier
    // expression and its text still belong together. The text is kept separately because a
    // std::regex can't give it back, and the reason shows it.
    FNotes = std::regex(pattern);
    FNotesPattern = pattern;
  } catch (const std::regex_error& error) {
    throw EConvertError(Format("--notes must be a regular expression: %s", error.what()));
  }
}

void TFindConditions::SetVersion(const std::string& version) { FVersion = NumberOrFail(version, "--version"); }

TFindConditions::TValueCondition TFindConditions::ReadValueCondition(const std::string& text, const char* option,
                                                                     const TModuleKnowledgeTable* knowledge,
                                                                     std::string& value) {
  // The first equals sign ends the reference, so a wanted text may contain more of them: "M.P=a=b"
  // looks for "a=b".
  size_t equals = text.find('=');
  if (equals == std::string::npos)
    throw EConvertError(Format("%s must be MODULE.PARAM=%s, not '%s'", option,
                               std::string_view(option) == "--text" ? "TEXT" : "LOW..HIGH", text));
  value = text.substr(equals + 1);
  std::string_view reference = std::string_view(text).substr(0, equals);
  // Short names and parameter names may hold dots: the module is the part before a dot that names a
  // type of the knowledge.
  for (size_t dot = reference.find('.'); dot != std::string_view::npos; dot = reference.find('.', dot + 1)) {
    const TModuleKnowledge* type = nullptr;
    if (knowledge != nullptr)
      for (int i = 0; i < knowledge->GetCount() && type == nullptr; ++i)
        if (SameText(knowledge->GetKnowledge(i)->ShortName, reference.substr(0, dot))) type = knowledge->GetKnowledge(i);
    if (type == nullptr) continue;
    std::string_view name = reference.substr(dot + 1);
    TValueCondition condition;
    condition.Given = text;
    condition.TypeId = type->ModuleType;
    // Parameters are searched before modes, so a name found in both means the parameter.
    for (bool isMode : {false, true}) {
      const TStringArray& names = isMode ? type->Modes : type->Params;
      for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) {
          condition.IsMode = isMode;
          // The name's position in the knowledge doubles as the index into the stored values that
          // FindValue reads, so both must keep the same order.
          condition.Index = static_cast<int>(i);
          condition.Name = names[i];
          return condition;
        }
    }
    throw EConvertError(Format("%s: %s has no parameter or mode '%s'", option, type->ShortName, name));
  }
  throw EConvertError(Format("%s must name a module type by its short name: '%s'", option, text));
}

void TFindConditions::AddParam(const std::string& text, const TModuleKnowledgeTable* knowledge) {
  std::string range;
  TValueCondition condition = ReadValueCondition(text, "--param", knowledge, range);
  // "=2..5" gives 2..5, and "=3" uses the same text for both ends and gives 3..3. Text stays
  // unset, which tells FindValue to test the range and not the shown text.
  size_t dots = range.find("..");
  std::string low = dots == std::string::npos ? range : range.substr(0, dots);
  std::string high = dots == std::string::npos ? range : range.substr(dots + 2);
  condition.Range = TCountRange{NumberOrFail(low, "--param"), NumberOrFail(high, "--param")};
  if (condition.Range.Low > condition.Range.High) throw EConvertError(Format("--param %s is an empty range", text));
  FValues.push_back(std::move(condition));
}

void TFindConditions::AddText(const std::string& text, const TModuleKnowledgeTable* knowledge,
                              const TDisplayRules* rules) {
  std::string shown;
  TValueCondition condition = ReadValueCondition(text, "--text", knowledge, shown);
  // Taken exactly as typed, with its spaces and letter case, because FindValue compares it for
  // equality.
  condition.Text = shown;
  FValues.push_back(std::move(condition));
  // One set of rules serves all value conditions: the last call decides, and FindValue also uses
  // it to show the values of --param conditions.
  FRules = rules;
}

void TFindConditions::SetVariation(const std::string& variation) {
  // The variations are named as people count them: "1" is the first.
  for (int i = 0; i < 9; ++i)
    if (SameText(VariationName(i), variation)) {
      // The index is stored, and FindValue compares it with the variation number of each parameter
      // record. It may be set before or after the value conditions, as it is read only while
      // matching.
      FVariation = i;
      return;
    }
  throw EConvertError(Format("--variation must be 1 to 8 or init, not '%s'", variation));
}

void TFindConditions::AddKnob(const std::string& text, const TModuleKnowledgeTable* knowledge) {
  size_t colon = text.find(':');
  // Without a colon, substr gets npos as its length and yields the whole text.
  std::string module = text.substr(0, colon);
  TKnobCondition condition{text, {}};
  for (int type : ModuleTypes(module, knowledge, "--knob")) {
    if (colon == std::string::npos) {
      condition.Params.emplace_back(type, -1);
      continue;
    }
    // A type given by a number may have no entry in the knowledge; it then adds nothing. Several
    // types may share the name, and those that lack the parameter are left out without an error as
    // long as one has it.
    const TModuleKnowledge* entry = knowledge != nullptr ? knowledge->FindByModuleType(type) : nullptr;
    for (size_t i = 0; entry != nullptr && i < entry->Params.size(); ++i)
      if (SameText(entry->Params[i], std::string_view(text).substr(colon + 1)))
        condition.Params.emplace_back(type, static_cast<int>(i));
  }
  // This can only happen with a colon in the text, since without one each type added an entry and
  // ModuleTypes returns at least one type.
  if (condition.Params.empty())
    throw EConvertError(Format("--knob: %s has no parameter '%s'", module, text.substr(colon + 1)));
  FKnobs.push_back(std::move(condition));
}

void TFindConditions::AddController(const std::string& number) {
  int controller = NumberOrFail(number, "--controller");
  // Control change numbers have seven bits. Negative ones were already refused by NumberOrFail.
  if (controller > 127) throw EConvertError(Format("--controller must be a number from 0 to 127, not '%s'", number));
  FControllers.push_back(controller);
}

void TFindConditions::SetLabel(const std::string& text) { FLabel = LowerCase(text); }

void TFindConditions::SetTempo(const std::string& tempo) { FTempo = ReadRange(tempo, "--tempo"); }

// Returns the reason for the first value that satisfies the condition, or an empty string. The
// caller must have checked that the module's type is the condition's, as the index means nothing
// for another type.
std::string TFindConditions::FindValue(const TValueCondition& condition, const TModule& module, int location,
                                       const TPatch& patch) const {
  std::span<const uint8_t> modes = module.ModeValues();
  // The value's text where it is asked for; the row of the rule that gives it.
  const TDisplayRow* row =
      FRules != nullptr ? FRules->Find(condition.TypeId, condition.IsMode ? TValueKind::Mode : TValueKind::Param,
                                       condition.Index)
                        : nullptr;
  // The text is made even for a range condition, because the reason shows it beside the number.
  // Without rules it is the number itself, so the wanted text "5" then matches a stored 5.
  auto holds = [&](int value, std::span<const uint8_t> params, std::string& text) {
    text.clear();
    if (FRules != nullptr)
      FRules->AppendRowText(text, row, value, {params, modes});
    else
      text = std::to_string(value);
    return condition.Text ? text == *condition.Text : condition.Range.Holds(value);
  };
  std::string text;
  std::string where = ModuleText(module, location) + ": " + condition.Name + " = ";
  if (condition.IsMode) {
    // Modes belong to the module and not to a variation, so the variation asked for plays no part
    // here. A module with fewer modes than the index simply doesn't match.
    if (static_cast<size_t>(condition.Index) >= modes.size()) return {};
    int value = modes[static_cast<size_t>(condition.Index)];
    return holds(value, {}, text) ? where + Format("%s (%d)", text, value) : std::string();
  }
  const TParamSet* set = patch.Area(location).SetOf(module.ModuleIndex);
  for (int v = 0; set != nullptr && v < set->GetVariationCount(); ++v) {
    const TParams* record = set->GetVariation(v);
    // Absent records and those of other variations are skipped, as are records too short to hold
    // the index. With a range of 1..2 and values 0, 0, 2 in variations stored as 0, 1 and 2, the
    // third one is reported.
    if (record == nullptr || (FVariation && record->Variation != *FVariation)) continue;
    if (condition.Index >= record->GetValueCount()) continue;
    int value = record->GetValue(condition.Index);
    if (holds(value, record->Values(), text))
      return where + Format("%s (%d) in variation %s", text, value, VariationName(record->Variation & 0x0F));
  }
  return {};
}

// Has to name every condition that MatchPatch and MatchControls test: Match returns true early
// when this is false, so one left out would be ignored when given alone. The variation and the
// rules are absent because they only shape value conditions.
bool TFindConditions::HasPatchConditions() const {
  return !FModules.empty() || !FValues.empty() || FModuleCount || FCategory || FVoices || FMonoPoly || FCableColour ||
         FName || FNotes || !FKnobs.empty() || !FControllers.empty() || FMorphed || FLabel || FArpeggiator;
}

bool TFindConditions::Match(const TDecodedFile& file, TFindMatch& match) const {
  // Clears what an earlier file left, so one match object can serve many files. Its contents mean
  // something only when the result is true.
  match = {};
  if (!file.Result) {
    // A file that did not load has no patch to ask about.
    if (!FDamaged || HasPatchConditions()) return false;
    match.Reasons.push_back("damaged: " + file.Result.Reason);
    return true;
  }
  // From here the file has loaded, which rules it out when damaged files are wanted and makes its
  // patch available otherwise.
  if (FDamaged) return false;
  const TPatch& patch = *file.Patch;
  if (FVersion) {
    if (patch.Version != *FVersion) return false;
    match.Reasons.push_back(Format("version %d", patch.Version));
  }
  if (FPerformance) {
    bool performance = patch.PatchType == 1;
    if (performance != *FPerformance) return false;
    match.Reasons.push_back(performance ? "performance" : "patch");
  }
  if (FStopped) {
    // An empty note means that decoding didn't stop early.
    std::string note = StopNote(file);
    if (note.empty()) return false;
    match.Reasons.push_back("stopped: " + note);
  }
  if (FTempo) {
    // The clock of settings read to their end.
    if (file.Performance == nullptr) return false;
    TPerformanceSettings::TFields settings = file.Performance->Settings->Decode();
    if (!settings.Decoded || !FTempo->Holds(settings.MasterClock)) return false;
    match.Reasons.push_back(Format("tempo %d BPM", settings.MasterClock));
  }
  // With only file conditions the slots needn't be looked at, and Slot stays -1.
  if (!HasPatchConditions()) return true;
  if (file.Performance == nullptr) return MatchPatch(patch, nullptr, match.Reasons);
  // The global knobs, each with the slot whose parameter it turns.
  std::vector<std::vector<TGlobalKnob>> globalKnobs(TPerformance::kSlotCount);
  // Decoded only when a knob condition will read them; otherwise the lists stay empty. Sorting by
  // slot lets each patch see just the global knobs that turn its own parameters.
  if (!FKnobs.empty()) {
    TKnobTable::TFields fields = file.Performance->GlobalKnobAssignments->Decode();
    for (int k = 0; k < fields.KnobsRead; ++k)
      if (const TKnob& knob = *fields.Knob(k); knob.Assigned) globalKnobs[knob.Slot].emplace_back(k, knob);
  }
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    // Each slot works on a copy that starts with the file's reasons, so lines from a slot that
    // failed halfway don't reach the result. The first slot that meets all conditions wins, and
    // later ones aren't tried.
    std::vector<std::string> reasons = match.Reasons;
    if (!MatchPatch(*file.Performance->Slots[static_cast<size_t>(slot)], &globalKnobs[static_cast<size_t>(slot)], reasons))
      continue;
    match.Slot = slot;
    match.Reasons = std::move(reasons);
    return true;
  }
  return false;
}

// Tests the conditions in a fixed order, which is also the order of the reasons. On false, reasons
// may already hold lines for conditions that held, so the caller must drop them.
bool TFindConditions::MatchPatch(const TPatch& patch, const std::vector<TGlobalKnob>* globalKnobs,
                                 std::vector<std::string>& reasons) const {
  for (const TModuleCondition& condition : FModules) {
    std::string found;
    ForEachModule(patch, [&](const TModule& module, int location) {
      if (found.empty() && std::find(condition.TypeIds.begin(), condition.TypeIds.end(), module.GetTypeId()) !=
                               condition.TypeIds.end())
        found = ModuleText(module, location);
    });
    if (found.empty()) return false;
    reasons.push_back("module " + condition.Given + ": " + found);
  }
  for (const TValueCondition& condition : FValues) {
    std::string found;
    ForEachModule(patch, [&](const TModule& module, int location) {
      // Each condition looks for its own module, so two conditions on the same type may be met by
      // two different modules.
      if (found.empty() && module.GetTypeId() == condition.TypeId) found = FindValue(condition, module, location, patch);
    });
    if (found.empty()) return false;
    reasons.push_back((condition.Text ? "text " : "param ") + condition.Given + ": " + found);
  }
  if (FModuleCount) {
    int count = 0;
    ForEachModule(patch, [&](const TModule&, int) { ++count; });
    if (!FModuleCount->Holds(count)) return false;
    reasons.push_back(Format("%d modules", count));
  }
  const TPatchDescription* description = patch.PatchDescription();
  if (FCategory || FVoices || FMonoPoly) {
    // A patch without a description fails all three of these conditions. They are tested together
    // before any of their reasons is added.
    if (description == nullptr) return false;
    if (FCategory && description->Category != *FCategory) return false;
    if (FVoices && !FVoices->Holds(description->VoiceCount)) return false;
    if (FMonoPoly && description->MonoPoly != *FMonoPoly) return false;
    if (FCategory) reasons.push_back("category " + CategoryName(*FCategory));
    if (FVoices) reasons.push_back(Format("%d voices", description->VoiceCount));
    if (FMonoPoly) reasons.push_back(MonoPolyName(*FMonoPoly));
  }
  if (FCableColour) {
    // Counts over both areas, skipping empty places; a single cable of the colour is enough, and
    // the total only goes into the reason.
    int count = 0;
    for (int location : kAreasInReportOrder)
      for (const auto& cable : patch.Area(location).Cables())
        if (cable && cable->Color == *FCableColour) ++count;
    if (count == 0) return false;
    reasons.push_back(Format("%d %s %s", count, LowerCase(CableColorName(*FCableColour)), count == 1 ? "cable" : "cables"));
  }
  if (FName) {
    std::string found;
    ForEachModule(patch, [&](const TModule& module, int location) {
      if (found.empty() && LowerCase(module.GetName()).find(*FName) != std::string::npos) found = ModuleText(module, location);
    });
    if (found.empty()) return false;
    reasons.push_back("name: " + found);
  }
  if (FNotes) {
    const TTextPad* pad = patch.TextPad();
    // A patch without a text pad is searched as an empty text, so a pattern that can match nothing
    // at all still holds.
    std::vector<uint8_t> bytes = pad != nullptr ? pad->DataBytes() : std::vector<uint8_t>();
    std::string text(bytes.begin(), bytes.end());
    // Carriage returns become line feeds, so a pattern meets only one kind of line end; a pair of
    // both turns into two line feeds.
    std::replace(text.begin(), text.end(), '\r', '\n');
    if (!std::regex_search(text, *FNotes)) return false;
    reasons.push_back("notes: /" + FNotesPattern + "/");
  }
  return MatchControls(patch, globalKnobs, reasons);
}

bool TFindConditions::MatchControls(const TPatch& patch, const std::vector<TGlobalKnob>* globalKnobs,
                                    std::vector<std::string>& reasons) const {
  if (!FKnobs.empty()) {
    // The list is built once and shared by all knob conditions. One knob may satisfy several of
    // them.
    std::vector<TNamedKnob> knobs = KnobsOf(patch, globalKnobs);
    for (const TKnobCondition& condition : FKnobs)
      if (!Found(FindKnob(patch, knobs, condition.Params), "knob " + condition.Given + ": ", reasons)) return false;
  }
  if (!FControllers.empty()) {
    const TControllerAssignments* chunk = patch.ControllerAssignments();
    // Without a chunk the default fields have no assignments, so the first controller asked for
    // fails.
    TControllerAssignments::TFields fields = chunk != nullptr ? chunk->Decode() : TControllerAssignments::TFields();
    for (int controller : FControllers) {
      auto assignment = std::find_if(fields.Assignments.begin(), fields.Assignments.end(),
                                     [&](const TControllerAssignment& a) { return a.Controller == controller; });
      if (assignment == fields.Assignments.end()) return false;
      reasons.push_back(Format("controller %d: %s", controller, TargetText(patch, assignment->Target)));
    }
  }
  if (FMorphed && !Found(FindMorph(patch), "morphed: ", reasons)) return false;
  if (FLabel && !Found(FindLabel(patch, *FLabel), "label ", reasons)) return false;
  // Last in the chain, so its outcome is the result of the whole match; when the arpeggiator
  // wasn't asked for, reaching this point is enough.
  return !FArpeggiator || Found(FindArpeggiator(patch), "arpeggiator ", reasons);
}

}  // namespace ps
