/*
 * Stores panels in the order they are added and finds them by type id through an array of slots,
 * where 0 means no panel.
 */
#include "knowledge/PanelTable.h"

#include <utility>

#include "common/Errors.h"
#include "common/Format.h"

namespace ps {

const TPanel* TPanelTable::FindByModuleType(int32_t moduleType) const {
  if (moduleType < 0 || moduleType > kMaxModuleType) return nullptr;
  uint16_t slot = FSlotByType[moduleType];
  // The pointer goes into the vector, so a later AddPanel may invalidate it.
  return slot == 0 ? nullptr : &FPanels[slot - 1];
}

void TPanelTable::AddPanel(TPanel panel) {
  int32_t type = panel.ModuleType;
  if (type < 0 || type > kMaxModuleType)
    throw EAssertionFailed(Format("TPanelTable.AddPanel: module type %d out of range", type));
  if (FSlotByType[type] != 0)
    throw EAssertionFailed(Format("TPanelTable.AddPanel: module type %d added twice", type));
  FPanels.push_back(std::move(panel));
  // Taken after the push, so the first panel gets slot 1. A full table reaches slot 256, which
  // would not fit in a byte.
  FSlotByType[type] = static_cast<uint16_t>(FPanels.size());
}

}  // namespace ps
