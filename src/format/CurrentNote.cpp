#include "format/CurrentNote.h"

#include "format/ChunkFieldReader.h"

namespace ps {
namespace {

void ReadNote(TChunkFieldReader& reader, TNoteRecord& record) {
  record.Note = static_cast<uint8_t>(reader.Take<7>());
  record.AttackVelocity = static_cast<uint8_t>(reader.Take<7>());
  record.ReleaseVelocity = static_cast<uint8_t>(reader.Take<7>());
}

}  // namespace

void TUnknown1::ReadFields(TChunkFieldReader& reader) {
  ReadNote(reader, Current);
  Count = static_cast<uint8_t>(reader.Take<5>());
  for (int i = 0; i <= Count; ++i) {
    ReadNote(reader, FLastNotes[static_cast<size_t>(i)]);
    FRead = i + 1;
  }
}

}  // namespace ps
