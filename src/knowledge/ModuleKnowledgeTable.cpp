/*
 * Keeps the entries in the order they were added and owns them, while a second array of plain
 * pointers answers look-ups for type ids 0 to 255 without a search.
 */
#include "knowledge/ModuleKnowledgeTable.h"

#include "common/Errors.h"

namespace ps {

TModuleKnowledge* TModuleKnowledgeTable::GetKnowledge(int index) const {
  if (index < 0 || index >= GetCount())
    throw EAssertionFailed("TModuleKnowledgeTable.GetKnowledge : anIndex out of bounds");
  return FEntries[index].get();
}

TModuleKnowledge* TModuleKnowledgeTable::FindByModuleType(int32_t moduleType) const {
  // For these ids the array's answer is final, even when it is null.
  if (moduleType >= 0 && moduleType < 256) return FByByteType[moduleType];
  for (const auto& entry : FEntries)
    if (entry->ModuleType == moduleType) return entry.get();
  return nullptr;
}

void TModuleKnowledgeTable::AddKnowledge(std::unique_ptr<TModuleKnowledge> knowledge) {
  if (!knowledge) throw EAssertionFailed("TModuleKnowledgeTable.AddKnowledge: can't add <nil> knowledge");
  int32_t type = knowledge->ModuleType;
  // Must run before the move below empties knowledge. The plain pointer stays valid when FEntries
  // grows, since only the owning pointers are moved.
  if (type >= 0 && type < 256 && FByByteType[type] == nullptr) FByByteType[type] = knowledge.get();
  FEntries.push_back(std::move(knowledge));
}

}  // namespace ps
