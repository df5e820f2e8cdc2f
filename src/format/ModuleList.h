#pragma once
// The module list chunk (0x4A) of one area: Location, the count and the module records.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "format/Module.h"
#include "format/PatchChunk.h"
#include "format/detail/ModuleIndexTable.h"
#include "format/detail/RecordAllocator.h"

namespace ps {

class TModuleKnowledgeTable;

class TModuleList final : public TPatchChunk {
public:
  using TPatchChunk::TPatchChunk;

  bool ReadFromHose(TBitHose& hose) override;
  void DumpFields(TDumpContext& out, int level) const override;
  std::string_view ClassName() const override { return "TModuleList"; }

  // Frees the modules in the slots at n and above; new slots are empty.
  void SetModuleCount(uint8_t count);
  // The module in slot i (none for an empty slot); i must be below ModuleCount.
  TModule* GetModuleAt(int i) const;
  void SetModuleAt(int i, std::unique_ptr<TModule> module);
  // The first module in slot order with that index; empty slots and modules that hold nothing
  // read (no knowledge) are passed over.
  const TModule* FindModule(uint8_t moduleIndex) const;
  using TPatchData::FindModule;

  const TModuleKnowledgeTable* ModuleKnowledgeTable = nullptr;  // not owned
  uint8_t Location = 0;                                         // 0 FX, 1 VA
  uint8_t ModuleCount = 0;
  // The slots in file order.
  std::span<const std::unique_ptr<TModule>> Modules() const { return FModules; }

private:
  // For a type the knowledge does not describe: an empty entry with the type number, made once
  // per type and owned by the list.
  const TModuleKnowledge* UndescribedType(uint8_t typeId);
  // Every cable end, parameter set and parameter line of the report looks a module up, so the
  // look-up goes through an index by module index: noted as each module is read, rebuilt when the
  // slots change otherwise. A module's ModuleIndex changed after that is not followed.
  void RebuildIndex();

  TRecordVector<std::unique_ptr<TModule>> FModules;
  std::vector<std::unique_ptr<TModuleKnowledge>> FUndescribedTypes;
  TModuleIndexTable FByModuleIndex;
};

}  // namespace ps
