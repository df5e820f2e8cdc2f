#include "format/ParameterLabels.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TUnknown3::ReadFields(TChunkFieldReader& reader) {
  Area = static_cast<uint8_t>(reader.Take<2>());
  ModuleCount = static_cast<uint8_t>(reader.Take<8>());
  // Room for what the rest could hold, so that the lists grow once: a module takes at least 2
  // bytes, an entry 3, a label 7.
  FModules.reserve(ModuleCount);
  FEntries.reserve(static_cast<size_t>(reader.Left() / 24));
  FLabels.reserve(static_cast<size_t>(reader.Left() / 56));
  for (int m = 0; m < ModuleCount; ++m) ReadModule(reader);
}

void TUnknown3::ReadModule(TChunkFieldReader& reader) {
  TLabelModule head;
  head.ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
  head.ByteLength = static_cast<uint8_t>(reader.Take<8>());
  head.FirstEntry = static_cast<uint32_t>(FEntries.size());
  FModules.push_back(head);
  for (int used = 0; used < head.ByteLength;) used += ReadEntry(reader, FModules.back(), used);
}

int TUnknown3::ReadEntry(TChunkFieldReader& reader, TLabelModule& module, int used) {
  int32_t start = reader.Position();
  TLabelEntry entry;
  entry.IsText = static_cast<uint8_t>(reader.Take<8>());
  entry.Length = static_cast<uint8_t>(reader.Take<8>());
  int size = 2 + entry.Length;
  // An entry past its module's entries, or one of a length that is not the Param byte and whole
  // labels, leaves nothing to trust after it.
  if (used + size > module.ByteLength || entry.Length % TParamLabel::kBytes != 1) reader.StopAt(start);
  entry.Param = static_cast<uint8_t>(reader.Take<8>());
  entry.FirstLabel = static_cast<uint32_t>(FLabels.size());
  FEntries.push_back(entry);
  ++module.EntryCount;
  for (int l = 0; l < entry.Length / TParamLabel::kBytes; ++l) {
    reader.Need(8 * TParamLabel::kBytes);
    TParamLabel label;
    for (char& byte : label.Bytes) byte = static_cast<char>(reader.Take<8>());
    int length = TParamLabel::kBytes;
    while (length > 0 && label.Bytes[static_cast<size_t>(length - 1)] == '\0') --length;
    label.Length = static_cast<uint8_t>(length);
    FLabels.push_back(label);
    ++FEntries.back().LabelCount;
  }
  return size;
}

const TLabelEntry* TUnknown3::FindEntry(int moduleIndex, int param) const {
  for (const TLabelModule& module : FModules) {
    if (module.ModuleIndex != moduleIndex) continue;
    for (const TLabelEntry& entry : Entries(module))
      if (entry.Param == param) return &entry;
  }
  return nullptr;
}

}  // namespace ps
