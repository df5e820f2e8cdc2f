#pragma once
// The panels of all module types, read from the panel table file, in file order, with the
// module width and row height every panel shares.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "knowledge/Panel.h"

namespace ps {

class TPanelTable {
public:
  // An empty table.
  TPanelTable() = default;
  // Reads the whole panel table file; EFOpenError when it cannot be read, EKnParser with the line
  // and column of the first fault.
  explicit TPanelTable(const std::string& fileName);

  int GetCount() const { return static_cast<int>(FPanels.size()); }
  const std::vector<TPanel>& GetPanels() const { return FPanels; }
  // The panel of that type id, or none.
  const TPanel* FindByModuleType(int32_t moduleType) const;
  // A type id outside 0 to 255, or one the table holds already, is an assertion failure.
  void AddPanel(TPanel panel);

  int32_t ModuleWidth = 0;
  int32_t RowHeight = 0;

  // Module records hold their type id in a byte.
  static constexpr int32_t kMaxModuleType = 255;

private:
  std::vector<TPanel> FPanels;
  // One above the index into FPanels; 0 for a type without a panel.
  std::array<uint16_t, kMaxModuleType + 1> FSlotByType{};
};

}  // namespace ps
