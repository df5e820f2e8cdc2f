#include "format/ModuleNames.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/NameTables.h"
#include "text/LineBuilder.h"

namespace ps {
namespace {

constexpr size_t kMaxNameLength = 16;

// One entry: the module index, then the name up to the first zero byte, which is consumed, or 16
// characters without a terminator. An entry cut by the end of the stored bits raises ERangeError
// and is not added.
void ReadEntry(TBitReader& reader, TModuleNames& names) {
  auto moduleIndex = static_cast<uint8_t>(reader.Take<8>());
  char text[kMaxNameLength];
  size_t length = 0;
  for (auto byte = reader.Take<8>(); byte != 0; byte = reader.Take<8>()) {
    text[length++] = static_cast<char>(byte);
    if (length == kMaxNameLength) break;
  }
  names.AddName(moduleIndex, std::string_view(text, length));
}

}  // namespace

bool TModuleNames::ReadFromHose(TBitHose& hose) {
  bool result = TPatchChunk::ReadFromHose(hose);
  TBitReader reader(hose);
  try {
    Location = static_cast<uint8_t>(reader.Take<2>());
    Unknown = static_cast<uint8_t>(reader.Take<6>());
    int count = static_cast<int>(reader.Take<8>());
    FNames.reserve(FNames.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) ReadEntry(reader, *this);
    return true;
  } catch (const ERangeError&) {
    // A cut entry is dropped; the completed ones stay and the patch goes on.
    return result;
  }
}

void TModuleNames::SetNameCount(int count) {
  FNames.resize(count > 0 ? count : 0);
  FFirstEntry.Rebuild(Names(), [](const std::unique_ptr<TName>& entry) { return entry ? entry->ModuleIndex : -1; });
}

void TModuleNames::AddName(uint8_t moduleIndex, std::string_view name) {
  FNames.push_back(std::make_unique<TName>(this, moduleIndex, name));
  FFirstEntry.Note(moduleIndex, FNames.size() - 1);
}

const std::string& TModuleNames::FindName(uint8_t moduleIndex) const {
  static const std::string kInvalidName = "invalid_name";
  int entry = FFirstEntry.Find(moduleIndex);
  return entry >= 0 ? FNames[static_cast<size_t>(entry)]->Name : kInvalidName;
}

void TModuleNames::DumpFields(TDumpContext& out, int level) const {
  TPatchChunk::DumpFields(out, level);
  AddIndented(out.Lines, level, "Location  = %s", AreaName(Location));
  AddIndented(out.Lines, level, "Unknown   = #%s", IntToBin(Unknown, 6));
  AddIndented(out.Lines, level, "NameCount = %d", GetNameCount());
  AddIndented(out.Lines, level, "Names[");
  for (const auto& entry : FNames) {
    if (!entry) continue;
    TLineBuilder(out.Lines, level).Text("  ModuleIndex = ").Number(entry->ModuleIndex).Add();
    TLineBuilder(out.Lines, level).Text("  Name        = '").Text(entry->Name).Text("'").Add();
  }
  AddIndented(out.Lines, level, "] // Names");
}

}  // namespace ps
