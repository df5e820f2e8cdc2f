/*
 * Decodes the text in one run, sized first by the declared length and then cut to the characters
 * read.
 */
#include "format/TextPad.h"

namespace ps {

TTextPad::TFields TTextPad::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    // Fewer than 8 bits left over make no character.
    int count = reader.DeclaredLeft() / 8;
    fields.Text.resize(static_cast<size_t>(count));
    int read = reader.TakeRun<8>(reinterpret_cast<uint8_t*>(fields.Text.data()), count);
    fields.Text.resize(static_cast<size_t>(read));
    if (read < count) reader.StopAt(reader.Position());
  });
  return fields;
}

}  // namespace ps
