#pragma once
// The display rules of every module parameter and mode and of the patch settings: the value a
// patch stores (0..127) as the text the instrument shows ("440.0Hz", "-18.0dB", "C4", "Bypass").
// Read from two files: the rows (one rule per parameter or mode, TAB-separated: id, module, kind,
// index, name, type, range, rule, confidence) and the named tables the rules look values up in.
// Every rule is compiled when read; a look-up is indexed by type id and index.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/DisplayRule.h"
#include "knowledge/DisplayTables.h"
#include "knowledge/TabbedFile.h"

namespace ps {

enum class TConfidence : uint8_t { High, Medium, Low };

struct TDisplayRow {
  std::string Name;  // of the parameter or mode
  std::string Type;  // the value type of the knowledge, "-" when none
  int Low = 0;       // the stored values the rule covers
  int High = 0;
  TConfidence Confidence = TConfidence::High;
  TDisplayRule Rule;
  // The other values the rule reads (each parameter and mode once), with their rows' ranges.
  std::vector<TValueRef> Dependencies;
  // The row's number among all rows, 0 .. RowCount() - 1, for tables beside the rules.
  int Serial = 0;
};

class TDisplayRules {
public:
  static constexpr int kSettingsSetCount = 7;
  static constexpr int kMaxModuleType = 255;
  static constexpr int kMaxIndex = 127;

  // Reads both files; EFOpenError when one cannot be read, EKnParser on a fault in one.
  TDisplayRules(const std::string& rowFileName, const std::string& tableFileName);

  // The text of the value by the row's rule. The plain number (the value in decimal) when there
  // is no row, the value lies outside the row's range, or the rule finds no text for it (a value
  // it reads is missing from the context or outside its own range, no case or entry fits).
  void AppendRowText(std::string& out, const TDisplayRow* row, int value, const TValueContext& context) const;
  // The context holds the module's parameter values in the same variation and its mode values.
  void AppendText(std::string& out, int moduleType, TValueKind kind, int index, int value,
                  const TValueContext& context) const {
    AppendRowText(out, Find(moduleType, kind, index), value, context);
  }
  std::string Text(int moduleType, TValueKind kind, int index, int value, const TValueContext& context) const;
  // A patch setting by its set (1..7) and index; the context's parameters are the set's values in
  // the same variation.
  void AppendSettingsText(std::string& out, int set, int index, int value, const TValueContext& context) const {
    AppendRowText(out, FindSettings(set, index), value, context);
  }
  std::string SettingsText(int set, int index, int value, const TValueContext& context) const;

  // None when there is no such row.
  const TDisplayRow* Find(int moduleType, TValueKind kind, int index) const;
  // The rows of a module's parameters or modes by index, none where there is no row; empty for a
  // type without rows.
  std::span<const TDisplayRow* const> Rows(int moduleType, TValueKind kind) const;
  const TDisplayRow* FindSettings(int set, int index) const;

  // All rows, of the modules and the patch settings.
  int RowCount() const { return FRowCount; }
  // The type ids the rows name lie below ModuleTypeEnd.
  int ModuleTypeEnd() const { return static_cast<int>(FModules.size()); }
  // The module's short name; empty when no row names the type.
  std::string_view ModuleName(int moduleType) const;
  // One past the highest index of the module's rows of that kind.
  int RowCount(int moduleType, TValueKind kind) const;
  // "Morph" ... "Misc"; empty when no row names the set.
  std::string_view SettingsName(int set) const;
  int SettingsRowCount(int set) const;

private:
  struct TModuleRows {
    std::string Name;
    std::array<std::vector<std::optional<TDisplayRow>>, 2> Rows;  // by TValueKind, then by index
    std::array<std::vector<const TDisplayRow*>, 2> RowList;       // the same as pointers
  };
  // A row whose references are linked to their rows once all rows are read.
  struct TRowPlace {
    bool Settings;
    int Id;
    TValueKind Kind;
    int Index;
    int Line;
    int RuleColumn;
  };

  void ReadRow(const TTabbedFile& file, std::vector<TRowPlace>& places);
  // Gives every reference of the row's rule the range of the row it reads.
  void Link(const TTabbedFile& file, const TRowPlace& place);
  TModuleRows& ModuleOfRow(const TTabbedFile& file, bool settings, int id);
  TDisplayRow& RowAt(const TRowPlace& place);

  static const TDisplayRow* FindIn(const TModuleRows* module, TValueKind kind, int index);
  const TModuleRows* Module(int moduleType) const;
  const TModuleRows* Settings(int set) const;

  TDisplayTables FTables;
  std::vector<TModuleRows> FModules;  // by type id
  std::array<TModuleRows, kSettingsSetCount + 1> FSettings;  // by set number
  int FRowCount = 0;
};

}  // namespace ps
