#include "report/find/FindConditions.h"

#include <algorithm>
#include <charconv>

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextCompare.h"
#include "format/FileDecoder.h"
#include "knowledge/DisplayRules.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "text/NameTables.h"

namespace ps {
namespace {

std::optional<int> Number(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

int NumberOrFail(const std::string& text, const char* what) {
  std::optional<int> value = Number(text);
  if (!value || *value < 0) throw EConvertError(Format("%s must be a number, not '%s'", what, text));
  return *value;
}

// The index of the name in the table (any letter case), or a number within it.
template <typename Name>
int NamedIndex(const std::string& text, int count, Name name, const char* what) {
  for (int i = 0; i < count; ++i)
    if (SameText(name(i), text)) return i;
  if (std::optional<int> value = Number(text); value && *value >= 0 && *value < count) return *value;
  std::string known;
  for (int i = 0; i < count; ++i) known += (i > 0 ? ", " : "") + std::string(name(i));
  throw EConvertError(Format("%s must be one of %s, not '%s'", what, known, text));
}

// Every module of both areas, VA first.
template <typename Visit>
void ForEachModule(const TPatch& patch, Visit visit) {
  for (int location : kAreasInReportOrder)
    for (const auto& module : patch.Area(location).Modules())
      if (module) visit(*module, location);
}

std::string ModuleText(const TModule& module, int location) {
  return Format("%s module %d '%s' (%s)", AreaName(location), module.ModuleIndex, module.GetName(), module.ShortName());
}

}  // namespace

void TFindConditions::AddModule(const std::string& name, const TModuleKnowledgeTable* knowledge) {
  TModuleCondition condition{name, {}};
  if (knowledge != nullptr)
    for (int i = 0; i < knowledge->GetCount(); ++i) {
      const TModuleKnowledge* type = knowledge->GetKnowledge(i);
      if (SameText(type->ShortName, name) || SameText(type->LongName, name)) condition.TypeIds.push_back(type->ModuleType);
    }
  if (condition.TypeIds.empty()) {
    std::optional<int> number = Number(name);
    if (!number || *number < 0 || *number > 255)
      throw EConvertError(Format("--module must name a module type of the knowledge or give its number, not '%s'", name));
    condition.TypeIds.push_back(*number);
  }
  FModules.push_back(std::move(condition));
}

void TFindConditions::SetModuleCount(const std::string& count) {
  int n = NumberOrFail(count, "--module-count");
  FModuleCount = TCountRange{n, n};
}

void TFindConditions::SetMinModules(const std::string& count) {
  TCountRange range = FModuleCount.value_or(TCountRange{});
  range.Low = NumberOrFail(count, "--min-modules");
  FModuleCount = range;
}

void TFindConditions::SetMaxModules(const std::string& count) {
  TCountRange range = FModuleCount.value_or(TCountRange{});
  range.High = NumberOrFail(count, "--max-modules");
  if (range.Low > range.High)
    throw EConvertError(Format("--max-modules %d is below --min-modules %d: no file can match", range.High, range.Low));
  FModuleCount = range;
}

void TFindConditions::SetCategory(const std::string& name) {
  FCategory = NamedIndex(name, 16, [](int i) { return CategoryName(i); }, "--category");
}

void TFindConditions::SetVoices(const std::string& voices) {
  size_t dots = voices.find("..");
  if (dots == std::string::npos) {
    int n = NumberOrFail(voices, "--voices");
    FVoices = TCountRange{n, n};
    return;
  }
  FVoices = TCountRange{NumberOrFail(voices.substr(0, dots), "--voices"), NumberOrFail(voices.substr(dots + 2), "--voices")};
  if (FVoices->Low > FVoices->High) throw EConvertError(Format("--voices %s is an empty range", voices));
}

void TFindConditions::SetMonoPoly(const std::string& name) {
  FMonoPoly = NamedIndex(name, 3, [](int i) { return MonoPolyName(i); }, "--mono-poly");
}

void TFindConditions::SetCableColour(const std::string& name) {
  FCableColour = NamedIndex(name, 7, [](int i) { return CableColorName(i); }, "--cable-color");
}

void TFindConditions::SetName(const std::string& text) { FName = LowerCase(text); }

void TFindConditions::SetNotes(const std::string& pattern) {
  try {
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
    for (bool isMode : {false, true}) {
      const TStringArray& names = isMode ? type->Modes : type->Params;
      for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) {
          condition.IsMode = isMode;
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
  condition.Text = shown;
  FValues.push_back(std::move(condition));
  FRules = rules;
}

void TFindConditions::SetVariation(const std::string& variation) {
  // The variations are named as people count them: "1" is the first.
  for (int i = 0; i < 9; ++i)
    if (SameText(VariationName(i), variation)) {
      FVariation = i;
      return;
    }
  throw EConvertError(Format("--variation must be 1 to 8 or init, not '%s'", variation));
}

std::string TFindConditions::FindValue(const TValueCondition& condition, const TModule& module, int location,
                                       const TPatch& patch) const {
  std::span<const uint8_t> modes = module.ModeValues();
  // The value's text where it is asked for; the row of the rule that gives it.
  const TDisplayRow* row =
      FRules != nullptr ? FRules->Find(condition.TypeId, condition.IsMode ? TValueKind::Mode : TValueKind::Param,
                                       condition.Index)
                        : nullptr;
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
    if (static_cast<size_t>(condition.Index) >= modes.size()) return {};
    int value = modes[static_cast<size_t>(condition.Index)];
    return holds(value, {}, text) ? where + Format("%s (%d)", text, value) : std::string();
  }
  const TParamSet* set = patch.Area(location).SetOf(module.ModuleIndex);
  for (int v = 0; set != nullptr && v < set->GetVariationCount(); ++v) {
    const TParams* record = set->GetVariation(v);
    if (record == nullptr || (FVariation && record->Variation != *FVariation)) continue;
    if (condition.Index >= record->GetValueCount()) continue;
    int value = record->GetValue(condition.Index);
    if (holds(value, record->Values(), text))
      return where + Format("%s (%d) in variation %s", text, value, VariationName(record->Variation & 0x0F));
  }
  return {};
}

bool TFindConditions::HasPatchConditions() const {
  return !FModules.empty() || !FValues.empty() || FModuleCount || FCategory || FVoices || FMonoPoly || FCableColour ||
         FName || FNotes;
}

bool TFindConditions::Match(const TDecodedFile& file, TFindMatch& match) const {
  match = {};
  if (!file.Result) {
    // A file that did not load has no patch to ask about.
    if (!FDamaged || HasPatchConditions()) return false;
    match.Reasons.push_back("damaged: " + file.Result.Reason);
    return true;
  }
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
    std::string note = StopNote(file);
    if (note.empty()) return false;
    match.Reasons.push_back("stopped: " + note);
  }
  if (!HasPatchConditions()) return true;
  if (file.Performance == nullptr) return MatchPatch(patch, match.Reasons);
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    std::vector<std::string> reasons = match.Reasons;
    if (!MatchPatch(*file.Performance->Slots[static_cast<size_t>(slot)], reasons)) continue;
    match.Slot = slot;
    match.Reasons = std::move(reasons);
    return true;
  }
  return false;
}

bool TFindConditions::MatchPatch(const TPatch& patch, std::vector<std::string>& reasons) const {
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
    if (description == nullptr) return false;
    if (FCategory && description->Category != *FCategory) return false;
    if (FVoices && !FVoices->Holds(description->VoiceCount)) return false;
    if (FMonoPoly && description->MonoPoly != *FMonoPoly) return false;
    if (FCategory) reasons.push_back("category " + CategoryName(*FCategory));
    if (FVoices) reasons.push_back(Format("%d voices", description->VoiceCount));
    if (FMonoPoly) reasons.push_back(MonoPolyName(*FMonoPoly));
  }
  if (FCableColour) {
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
    std::vector<uint8_t> bytes = pad != nullptr ? pad->DataBytes() : std::vector<uint8_t>();
    std::string text(bytes.begin(), bytes.end());
    std::replace(text.begin(), text.end(), '\r', '\n');
    if (!std::regex_search(text, *FNotes)) return false;
    reasons.push_back("notes: /" + FNotesPattern + "/");
  }
  return true;
}

}  // namespace ps
