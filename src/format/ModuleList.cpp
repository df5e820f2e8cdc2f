#include "format/ModuleList.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"
#include "knowledge/ModuleKnowledgeTable.h"

namespace ps {

bool TModuleList::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    Location = static_cast<uint8_t>(reader.Take<2>());
    SetModuleCount(static_cast<uint8_t>(reader.Take<8>()));
    for (int i = 0; i < ModuleCount; ++i) {
      // The type id decides the module's class and knowledge; the module reads it again. A type
      // the knowledge does not describe makes a plain module, read by its own count.
      auto typeId = static_cast<uint8_t>(reader.Peek<8>());
      const TModuleKnowledge* knowledge =
          ModuleKnowledgeTable != nullptr ? ModuleKnowledgeTable->FindByModuleType(typeId) : nullptr;
      bool described = knowledge != nullptr;
      std::unique_ptr<TModule> module = described ? CreateModule(typeId) : std::make_unique<TModule>(this);
      module->ModuleKnowledge = described ? knowledge : UndescribedType(typeId);
      module->TypeDescribed = described;
      TModule& current = *module;
      FModules[i] = std::move(module);
      result = current.ReadFrom(reader);
      FByModuleIndex.Note(current.ModuleIndex, static_cast<size_t>(i));
      if (!result) return false;
    }
    return true;
  } catch (const ERangeError&) {
    return result;
  }
}

const TModuleKnowledge* TModuleList::UndescribedType(uint8_t typeId) {
  for (const auto& knowledge : FUndescribedTypes)
    if (knowledge->ModuleType == typeId) return knowledge.get();
  FUndescribedTypes.push_back(std::make_unique<TModuleKnowledge>());
  FUndescribedTypes.back()->ModuleType = typeId;
  return FUndescribedTypes.back().get();
}

void TModuleList::SetModuleCount(uint8_t count) {
  if (count == ModuleCount) return;
  FModules.resize(count);
  ModuleCount = count;
  RebuildIndex();
}

TModule* TModuleList::GetModuleAt(int i) const {
  if (i < 0 || i >= ModuleCount) throw EAssertionFailed("TModuleList.GetModuleAt : index out of bounds");
  return FModules[i].get();
}

void TModuleList::SetModuleAt(int i, std::unique_ptr<TModule> module) {
  if (i < 0 || i >= ModuleCount) throw EAssertionFailed("TModuleList.SetModuleAt : index out of bounds");
  FModules[i] = std::move(module);
  RebuildIndex();
}

const TModule* TModuleList::FindModule(uint8_t moduleIndex) const {
  int slot = FByModuleIndex.Find(moduleIndex);
  return slot >= 0 ? FModules[static_cast<size_t>(slot)].get() : nullptr;
}

// The first module in slot order holds its index; modules that read nothing are left out.
void TModuleList::RebuildIndex() {
  FByModuleIndex.Rebuild(Modules(), [](const std::unique_ptr<TModule>& module) {
    return module && module->HasKnowledge() ? module->ModuleIndex : -1;
  });
}

void TModuleList::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  AddIndented(out.Lines, level, "Location    = %s", AreaName(Location));
  AddIndented(out.Lines, level, "ModuleCount = %d", ModuleCount);
  AddIndented(out.Lines, level, "Modules[");
  // An early stop leaves empty slots, and a module without knowledge read nothing: both are skipped.
  for (const auto& module : FModules)
    if (module && module->HasKnowledge()) module->Dump(out, level + 1);
  AddIndented(out.Lines, level, "] // Modules");
}

}  // namespace ps
