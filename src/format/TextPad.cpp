#include "format/TextPad.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TTextPad::ReadFields(TChunkFieldReader& reader) {
  Text.reserve(static_cast<size_t>(reader.DeclaredLeft() / 8));
  while (reader.DeclaredLeft() >= 8) Text.push_back(static_cast<char>(reader.Take<8>()));
}

}  // namespace ps
