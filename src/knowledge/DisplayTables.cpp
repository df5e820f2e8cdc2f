/*
 * Loads the named tables, one per line, as lists of numbers or of texts, and finds them by name.
 * The constructor checks that a line has its leading fields and a new name before ReadTable reads
 * the rest. A table's position in the list serves as its handle, which stays valid because tables
 * are only appended.
 */
#include "knowledge/DisplayTables.h"

#include "common/Format.h"
#include "knowledge/DecimalText.h"
#include "knowledge/TabbedFile.h"

namespace ps {
namespace {

// The fields before it are name, kind and entry count.
constexpr size_t kFirstEntry = 3;
constexpr int kMaxCount = 1 << 20;

}  // namespace

TDisplayTables::TDisplayTables(const std::string& fileName) {
  TTabbedFile file(fileName);
  while (file.NextLine()) {
    if (file.FieldCount() < kFirstEntry) file.Error(1, "Name, kind and entry count expected");
    if (Find(file.Field(0)) >= 0) file.FieldError(0, Format("Second table named '%s'", file.Field(0)));
    FTables.push_back(ReadTable(file));
  }
}

TDisplayTables::TTable TDisplayTables::ReadTable(const TTabbedFile& file) {
  TTable table;
  table.Name = file.Field(0);
  if (table.Name.empty()) file.FieldError(0, "Table name expected");
  std::string_view kind = file.Field(1);
  if (kind != "number" && kind != "text") file.FieldError(1, Format("'number' or 'text' expected, not '%s'", kind));
  table.IsText = kind == "text";
  int count = file.IntegerField(2, 0, kMaxCount, "Entry count");
  if (count != kEntryCount) file.FieldError(2, Format("A table holds %d entries, not %d", kEntryCount, count));
  // Cannot wrap below zero, because the constructor has refused shorter lines.
  int found = static_cast<int>(file.FieldCount() - kFirstEntry);
  if (found != count) file.Error(1, Format("%d entries expected, %d found", count, found));
  // Only the list that fits the kind is filled; entry i comes from field i + 3.
  for (size_t field = kFirstEntry; field < file.FieldCount(); ++field) {
    std::string_view entry = file.Field(field);
    double number = 0;
    if (table.IsText && entry.empty()) file.FieldError(field, "Text expected");
    if (!table.IsText && !ParseDecimal(entry, number)) file.FieldError(field, Format("Number expected, not '%s'", entry));
    if (table.IsText)
      table.Texts.emplace_back(entry);
    else
      table.Numbers.push_back(number);
  }
  return table;
}

// Compares in exact case; the constructor relies on -1 to recognise a new name.
int TDisplayTables::Find(std::string_view name) const {
  for (size_t i = 0; i < FTables.size(); ++i)
    if (FTables[i].Name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace ps
