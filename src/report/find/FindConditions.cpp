#include "report/find/FindConditions.h"

#include <algorithm>
#include <charconv>

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextCompare.h"
#include "format/FileDecoder.h"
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

bool TFindConditions::HasPatchConditions() const {
  return !FModules.empty() || FModuleCount || FCategory || FVoices || FMonoPoly || FCableColour || FName || FNotes;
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
