#pragma once
// The base of every decoded object: it reads its fields from a bit buffer and dumps itself into
// indented report lines, framed by its name.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "bitstream/BitHose.h"
#include "format/DumpContext.h"
#include "text/ReportLines.h"
#include "common/RecordPool.h"
#include "format/detail/RawBits.h"

namespace ps {

class TModule;

class TPatchData {
public:
  explicit TPatchData(TPatchData* owner) : Owner(owner) {}
  virtual ~TPatchData() = default;
  TPatchData(const TPatchData&) = delete;
  TPatchData& operator=(const TPatchData&) = delete;

  // Records come and go by the thousand per file: their memory is recycled.
  static void* operator new(size_t size) { return TRecordPool::Allocate(size); }
  static void operator delete(void* block, size_t size) noexcept { TRecordPool::Release(block, size); }

  // Reads the object's fields at the hose's ReadPosition; range errors end in a false result.
  virtual bool ReadFromHose(TBitHose& hose) = 0;
  virtual void DumpBinary(TStrings& lines, int level) const;
  // Name, "[", binary rows (with the binary option), fields one level deeper, "] // " and the
  // name again.
  virtual void Dump(TDumpContext& out, int level) const;
  // Empties lines, then writes the framed report with the options given.
  void Dump(TStrings& lines, int level, bool withBinary, bool withKnowledge) const;
  virtual void DumpFields(TDumpContext& out, int level) const;

  // The two questions objects ask the patch at the root of their owner chain. Each object passes
  // them up; without a patch at the root the answers are none and "module_name_not_found".
  virtual const TModule* FindModule(int location, int moduleIndex) const;
  virtual std::string_view FindModuleName(int location, int moduleIndex) const;

  void CopyBits(const TBitHose& hose, int32_t start, int32_t count);
  // The owner as a T, or none when it is something else. T is a final class, so the exact type
  // decides: a type comparison instead of a walk through the class tree on every report line.
  template <typename T>
  const T* OwnerAs() const {
    static_assert(std::is_final_v<T>);
    return Owner != nullptr && typeid(*Owner) == typeid(T) ? static_cast<const T*>(Owner) : nullptr;
  }
  // A module of the class the module class table gives for the type id (a plain module when the
  // table has no row for it), owned by the caller and with this object as its owner.
  std::unique_ptr<TModule> CreateModule(uint8_t typeId);
  // The class name without its leading "T".
  std::string ShortClassName() const;
  virtual std::string_view ClassName() const = 0;

  // The private raw copy of the object's bits, for the binary dump: empty but for a chunk.
  const TBitHose& Bits() const { return *FBits; }

  TPatchData* Owner;

private:
  TRawBits FBits;
};

}  // namespace ps
