#include "format/ParameterLabels.h"

namespace ps {
namespace {

// An entry at used bytes into the module's entries; gives its size in bytes.
int ReadEntry(TChunkFieldReader& reader, TLabelModule& module, int used) {
  int32_t start = reader.Position();
  auto [isText, length] = reader.TakeFields<8, 8>();
  int size = 2 + static_cast<int>(length);
  // An entry past its module's entries, or one of a length that is not the Param byte and whole
  // labels, leaves nothing to trust after it.
  if (used + size > module.ByteLength || length % TLabelEntry::kLabelBytes != 1) reader.StopAt(start);
  TLabelEntry& entry = module.Entries.emplace_back();
  entry.IsText = static_cast<uint8_t>(isText);
  entry.Length = static_cast<uint8_t>(length);
  entry.Param = static_cast<uint8_t>(reader.Take<8>());
  for (unsigned l = 0; l < length / TLabelEntry::kLabelBytes; ++l) {
    // A label is read whole or not at all.
    if (reader.Left() < 8 * TLabelEntry::kLabelBytes) reader.StopAt(reader.Position());
    std::string label(TLabelEntry::kLabelBytes, '\0');
    reader.TakeRun<8>(reinterpret_cast<uint8_t*>(label.data()), TLabelEntry::kLabelBytes);
    label.erase(label.find_last_not_of('\0') + 1);
    entry.Labels.push_back(std::move(label));
  }
  return size;
}

}  // namespace

TUnknown3::TFields TUnknown3::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    auto [area, moduleCount] = reader.TakeFields<2, 8>();
    fields.Area = static_cast<uint8_t>(area);
    fields.ModuleCount = static_cast<uint8_t>(moduleCount);
    fields.Modules.reserve(fields.ModuleCount);
    for (int m = 0; m < fields.ModuleCount; ++m) {
      auto [moduleIndex, byteLength] = reader.TakeFields<8, 8>();
      TLabelModule& module = fields.Modules.emplace_back();
      module.ModuleIndex = static_cast<uint8_t>(moduleIndex);
      module.ByteLength = static_cast<uint8_t>(byteLength);
      for (int used = 0; used < module.ByteLength;) used += ReadEntry(reader, module, used);
    }
  });
  return fields;
}

uint8_t TUnknown3::Area() const {
  return Bits().Size() >= TChunkFieldReader::kHeaderBits + 2 && DataLength > 0
             ? static_cast<uint8_t>(Bits().GetBits(TChunkFieldReader::kHeaderBits, 2))
             : kNoArea;
}

const TLabelEntry* TUnknown3::TFields::FindEntry(int moduleIndex, int param) const {
  for (const TLabelModule& module : Modules) {
    if (module.ModuleIndex != moduleIndex) continue;
    for (const TLabelEntry& entry : module.Entries)
      if (entry.Param == param) return &entry;
  }
  return nullptr;
}

}  // namespace ps
