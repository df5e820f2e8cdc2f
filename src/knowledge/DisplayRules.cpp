/*
 * Loads the rule rows into vectors indexed by module type or settings set, kind and index, and
 * answers look-ups and text requests from them. The constructor works in passes: it reads all
 * rows, links the values each rule reads to their rows, then numbers the rows and collects
 * pointers to them. The order matters, since a rule may read a row further down and the pointers
 * hold only once the vectors have stopped growing. Later look-ups change nothing, and every text
 * goes through AppendRowText, which falls back to the decimal number.
 */
#include "knowledge/DisplayRules.h"

#include <algorithm>

#include "common/Format.h"
#include "knowledge/DecimalText.h"
#include "knowledge/DisplayRuleParser.h"

namespace ps {
namespace {

// The columns in the order of the file; kFieldCount comes last and so equals the number of fields
// a row must have.
enum TField : size_t { fId, fModule, fKind, fIndex, fName, fType, fRange, fRule, fConfidence, kFieldCount };

// Marks a row of the patch settings: "Settings.Morph" is stored as "Morph" in the set given by the
// id.
constexpr std::string_view kSettingsPrefix = "Settings.";
constexpr std::string_view kNone = "-";

std::string_view KindName(TValueKind kind) { return kind == TValueKind::Param ? "param" : "mode"; }

TConfidence ReadConfidence(const TTabbedFile& file) {
  std::string_view text = file.Field(fConfidence);
  if (text == "high") return TConfidence::High;
  if (text == "medium") return TConfidence::Medium;
  if (text == "low") return TConfidence::Low;
  file.FieldError(fConfidence, Format("'high', 'medium' or 'low' expected, not '%s'", text));
}

// "lo..hi" with lo <= hi, both within +-kMaxValue.
void ReadRange(const TTabbedFile& file, TDisplayRow& row) {
  std::string_view text = file.Field(fRange);
  size_t dots = text.find("..");
  // As lo <= hi is tested too, one bound for each end keeps both within the limit. In "0..127" the
  // dots are at 1, so hi starts at 3.
  if (dots == std::string_view::npos || !ParseInteger(text.substr(0, dots), row.Low) ||
      !ParseInteger(text.substr(dots + 2), row.High) || row.Low > row.High || row.Low < -TDisplayRule::kMaxValue ||
      row.High > TDisplayRule::kMaxValue)
    file.FieldError(fRange, Format("Range 'lo..hi' expected, not '%s'", text));
}

// "v" needs no linking: AppendRowText checks the shown value against its own row before the rule
// runs.
bool IsDependency(const TValueRef& ref) { return ref.Source != TValueRef::TSource::Value; }

bool SameValue(const TValueRef& a, const TValueRef& b) { return a.Source == b.Source && a.Index == b.Index; }

}  // namespace

TDisplayRules::TDisplayRules(const std::string& rowFileName, const std::string& tableFileName)
    : FTables(tableFileName) {
  TTabbedFile file(rowFileName);
  // Places name rows by id and index, not by pointer, because later rows can still make the
  // vectors move.
  std::vector<TRowPlace> places;
  while (file.NextLine()) ReadRow(file, places);
  for (const TRowPlace& place : places) Link(file, place);
  int serial = 0;
  // Rows of kind none have no place and therefore get no serial number.
  for (const TRowPlace& place : places) RowAt(place).Serial = serial++;
  FRowCount = serial;
  // Gaps become null, so each list has the length and the indexes of its rows. The settings get no
  // such list.
  for (TModuleRows& module : FModules)
    for (size_t kind = 0; kind < 2; ++kind)
      for (const std::optional<TDisplayRow>& row : module.Rows[kind])
        module.RowList[kind].push_back(row ? &*row : nullptr);
}

TDisplayRow& TDisplayRules::RowAt(const TRowPlace& place) {
  TModuleRows& module = place.Settings ? FSettings[place.Id] : FModules[place.Id];
  // Dereferences without a test: a place is recorded only after its row has been stored.
  return *module.Rows[static_cast<size_t>(place.Kind)][place.Index];
}

TDisplayRules::TModuleRows& TDisplayRules::ModuleOfRow(const TTabbedFile& file, bool settings, int id) {
  std::string_view name = file.Field(fModule);
  if (settings) name.remove_prefix(kSettingsPrefix.size());
  if (name.empty()) file.FieldError(fModule, "Module name expected");
  // Growing can move all modules, so a reference returned earlier no longer holds; ReadRow fetches
  // a new one for each row. Ids passed over get modules without name or rows.
  if (!settings && static_cast<size_t>(id) >= FModules.size()) FModules.resize(id + 1);
  TModuleRows& module = settings ? FSettings[id] : FModules[id];
  // An empty name means that no row has used this id yet, which is why an empty name is refused
  // above.
  if (module.Name.empty())
    module.Name = name;
  else if (module.Name != name)
    file.FieldError(fModule, Format("Id %d names '%s' already, not '%s'", id, module.Name, name));
  return module;
}

void TDisplayRules::ReadRow(const TTabbedFile& file, std::vector<TRowPlace>& places) {
  file.ExpectFields(kFieldCount);
  bool settings = file.Field(fModule).starts_with(kSettingsPrefix);
  int id = settings ? file.IntegerField(fId, 1, kSettingsSetCount, "Settings set")
                    : file.IntegerField(fId, 0, kMaxModuleType, "Module type id");
  TModuleRows& module = ModuleOfRow(file, settings, id);
  std::string_view kindText = file.Field(fKind);
  // Such a row only gives the module its name, so that a type without parameters or modes is known
  // too. Its confidence is checked but not kept.
  if (kindText == "none") {
    for (TField field : {fIndex, fRange})
      if (file.Field(field) != kNone) file.FieldError(field, "'-' expected in a row of kind none");
    if (file.Field(fRule) != "none") file.FieldError(fRule, "Rule 'none' expected in a row of kind none");
    ReadConfidence(file);
    return;
  }
  if (kindText != "param" && kindText != "mode")
    file.FieldError(fKind, Format("'param', 'mode' or 'none' expected, not '%s'", kindText));
  TValueKind kind = kindText == "param" ? TValueKind::Param : TValueKind::Mode;
  if (settings && kind == TValueKind::Mode) file.FieldError(fKind, "The settings have no modes");
  int index = file.IntegerField(fIndex, 0, kMaxIndex, "Index");
  TDisplayRow row;
  row.Name = file.Field(fName);
  row.Type = file.Field(fType);
  ReadRange(file, row);
  row.Rule = ParseDisplayRule(file.Field(fRule), FTables, file, file.Column(fRule));
  row.Confidence = ReadConfidence(file);
  auto& rows = module.Rows[static_cast<size_t>(kind)];
  // Rows may come in any order of index; the entries passed over stay empty until their own row is
  // read.
  if (static_cast<size_t>(index) >= rows.size()) rows.resize(index + 1);
  if (rows[index]) file.FieldError(fIndex, Format("Second row for %s %d of '%s'", KindName(kind), index, module.Name));
  rows[index] = std::move(row);
  // Line and column are kept now, because the file has moved on by the time Link may report a
  // fault.
  places.push_back({settings, id, kind, index, file.Line(), file.Column(fRule)});
}

void TDisplayRules::Link(const TTabbedFile& file, const TRowPlace& place) {
  TModuleRows& module = place.Settings ? FSettings[place.Id] : FModules[place.Id];
  TDisplayRow& row = RowAt(place);
  // References are resolved within the same module or settings set. A settings rule that reads a
  // mode fails here, since no settings row is stored under that kind.
  for (TValueRef* ref : row.Rule.Refs()) {
    if (!IsDependency(*ref)) continue;
    TValueKind kind = ref->Source == TValueRef::TSource::Param ? TValueKind::Param : TValueKind::Mode;
    const TDisplayRow* target = FindIn(&module, kind, ref->Index);
    if (target == nullptr)
      file.Error(place.Line, place.RuleColumn,
                 Format("The rule reads %s %d of '%s', which has no row", KindName(kind), ref->Index, module.Name));
    ref->Low = target->Low;
    ref->High = target->High;
    // Each occurrence gets its range, but a value read twice, say p2 as a selector and again in a
    // case, becomes one dependency. The copy is made after the range is set, so it carries the
    // range.
    if (std::none_of(row.Dependencies.begin(), row.Dependencies.end(),
                     [ref](const TValueRef& known) { return SameValue(known, *ref); }))
      row.Dependencies.push_back(*ref);
  }
}

void TDisplayRules::AppendRowText(std::string& out, const TDisplayRow* row, int value,
                                  const TValueContext& context) const {
  // out may already hold text, so whatever a failing rule appended is cut back to here: "Freq "
  // with the value 64 becomes "Freq 64".
  size_t start = out.size();
  if (row != nullptr && value >= row->Low && value <= row->High) {
    if (row->Rule.Append(out, value, context, FTables)) return;
  }
  out.resize(start);
  AppendInteger(out, value);
}

std::string TDisplayRules::Text(int moduleType, TValueKind kind, int index, int value,
                                const TValueContext& context) const {
  std::string text;
  AppendText(text, moduleType, kind, index, value, context);
  return text;
}

std::string TDisplayRules::SettingsText(int set, int index, int value, const TValueContext& context) const {
  std::string text;
  AppendSettingsText(text, set, index, value, context);
  return text;
}

// The negative index is refused before the cast to size_t. The result points into the module's own
// vector, so it holds no longer than this object.
const TDisplayRow* TDisplayRules::FindIn(const TModuleRows* module, TValueKind kind, int index) {
  if (module == nullptr || index < 0) return nullptr;
  const auto& rows = module->Rows[static_cast<size_t>(kind)];
  return static_cast<size_t>(index) < rows.size() && rows[index] ? &*rows[index] : nullptr;
}

const TDisplayRules::TModuleRows* TDisplayRules::Module(int moduleType) const {
  return moduleType >= 0 && moduleType < ModuleTypeEnd() ? &FModules[moduleType] : nullptr;
}

// Sets count from 1; slot 0 of FSettings exists but is not handed out.
const TDisplayRules::TModuleRows* TDisplayRules::Settings(int set) const {
  return set >= 1 && set <= kSettingsSetCount ? &FSettings[set] : nullptr;
}

const TDisplayRow* TDisplayRules::Find(int moduleType, TValueKind kind, int index) const {
  return FindIn(Module(moduleType), kind, index);
}

std::span<const TDisplayRow* const> TDisplayRules::Rows(int moduleType, TValueKind kind) const {
  const TModuleRows* module = Module(moduleType);
  if (module == nullptr) return {};
  return module->RowList[static_cast<size_t>(kind)];
}

// Settings rows lie under Param, as ReadRow refuses modes for them.
const TDisplayRow* TDisplayRules::FindSettings(int set, int index) const {
  return FindIn(Settings(set), TValueKind::Param, index);
}

std::string_view TDisplayRules::ModuleName(int moduleType) const {
  const TModuleRows* module = Module(moduleType);
  return module != nullptr ? std::string_view(module->Name) : std::string_view();
}

// Counts gaps too: rows at 0 and 4 alone give 5.
int TDisplayRules::RowCount(int moduleType, TValueKind kind) const {
  const TModuleRows* module = Module(moduleType);
  return module != nullptr ? static_cast<int>(module->Rows[static_cast<size_t>(kind)].size()) : 0;
}

std::string_view TDisplayRules::SettingsName(int set) const {
  const TModuleRows* settings = Settings(set);
  return settings != nullptr ? std::string_view(settings->Name) : std::string_view();
}

int TDisplayRules::SettingsRowCount(int set) const {
  const TModuleRows* settings = Settings(set);
  return settings != nullptr ? static_cast<int>(settings->Rows[0].size()) : 0;
}

}  // namespace ps
