#pragma once
// The named tables the display rules look values up in, read from the table file: one table per
// line, TAB-separated: name, kind ("number" or "text"), entry count, then the entries for the
// values 0, 1, 2, ...
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/TabbedFile.h"

namespace ps {

class TDisplayTables {
public:
  static constexpr int kEntryCount = 128;

  TDisplayTables() = default;
  // Reads the whole file; EFOpenError when it cannot be read, EKnParser on a fault in it.
  explicit TDisplayTables(const std::string& fileName);

  // The table's index, or -1 when there is none of that name.
  int Find(std::string_view name) const;
  bool IsText(int table) const { return FTables[table].IsText; }
  std::span<const double> Numbers(int table) const { return FTables[table].Numbers; }
  std::span<const std::string> Texts(int table) const { return FTables[table].Texts; }

private:
  struct TTable {
    std::string Name;
    bool IsText = false;
    std::vector<double> Numbers;
    std::vector<std::string> Texts;
  };

  static TTable ReadTable(const TTabbedFile& file);

  std::vector<TTable> FTables;
};

}  // namespace ps
