#include "knowledge/DisplayTables.h"

#include "common/Format.h"
#include "knowledge/DecimalText.h"
#include "knowledge/TabbedFile.h"

namespace ps {
namespace {

constexpr size_t kFirstEntry = 3;

}  // namespace

TDisplayTables::TDisplayTables(const std::string& fileName) {
  TTabbedFile file(fileName);
  while (file.NextLine()) {
    if (file.FieldCount() < kFirstEntry) file.Error(1, "Name, kind and entry count expected");
    TTable table;
    table.Name = file.Field(0);
    if (table.Name.empty()) file.FieldError(0, "Table name expected");
    if (Find(table.Name) >= 0) file.FieldError(0, Format("Second table named '%s'", table.Name));
    std::string_view kind = file.Field(1);
    if (kind != "number" && kind != "text") file.FieldError(1, Format("'number' or 'text' expected, not '%s'", kind));
    table.IsText = kind == "text";
    int count = file.IntegerField(2, kEntryCount, kEntryCount, "Entry count");
    if (file.FieldCount() - kFirstEntry != static_cast<size_t>(count))
      file.Error(1, Format("%d entries expected, %d found", count, static_cast<int>(file.FieldCount() - kFirstEntry)));
    for (size_t field = kFirstEntry; field < file.FieldCount(); ++field) {
      if (table.IsText) {
        table.Texts.emplace_back(file.Field(field));
        continue;
      }
      double number = 0;
      if (!ParseDecimal(file.Field(field), number))
        file.FieldError(field, Format("Number expected, not '%s'", file.Field(field)));
      table.Numbers.push_back(number);
    }
    FTables.push_back(std::move(table));
  }
}

int TDisplayTables::Find(std::string_view name) const {
  for (size_t i = 0; i < FTables.size(); ++i)
    if (FTables[i].Name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace ps
