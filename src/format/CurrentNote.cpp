/*
 * Decodes the note chunk into one current note and a list, each record 21 bits wide.
 */
#include "format/CurrentNote.h"

namespace ps {
namespace {

TNoteRecord ReadNote(TChunkFieldReader& reader) {
  auto [note, attack, release] = reader.TakeFields<7, 7, 7>();
  return {static_cast<uint8_t>(note), static_cast<uint8_t>(attack), static_cast<uint8_t>(release)};
}

}  // namespace

TUnknown1::TFields TUnknown1::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    fields.Current = ReadNote(reader);
    fields.Count = static_cast<uint8_t>(reader.Take<5>());
    fields.LastNotes.reserve(fields.Count + 1u);
    // Runs to Count inclusive: a count of 0 still reads one record. A cut record raises before it
    // is added.
    for (int i = 0; i <= fields.Count; ++i) fields.LastNotes.push_back(ReadNote(reader));
  });
  return fields;
}

}  // namespace ps
