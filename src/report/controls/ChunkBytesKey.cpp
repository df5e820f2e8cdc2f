#include "report/controls/ChunkBytesKey.h"

#include <cstring>

namespace ps {

std::string_view ChunkBytesKey(std::initializer_list<const TPatchChunk*> chunks, std::string& key) {
  key.clear();
  for (const TPatchChunk* chunk : chunks) {
    int32_t bytes = chunk != nullptr ? chunk->Bits().Size() / 8 : 0;
    key.append({static_cast<char>(bytes >> 16), static_cast<char>(bytes >> 8), static_cast<char>(bytes)});
    if (chunk == nullptr) continue;
    // Four bytes to a cell, the first the most significant; the room of the last cell is cut off.
    size_t at = key.size();
    key.resize(at + static_cast<size_t>(bytes) + 3);
    char* out = key.data() + at;
    const TBitCell* cell = chunk->Bits().Cells().data();
    for (int32_t byte = 0; byte < bytes; byte += 4, out += 4) {
      uint32_t word = __builtin_bswap32(*cell++);
      std::memcpy(out, &word, 4);
    }
    key.resize(at + static_cast<size_t>(bytes));
  }
  return key;
}

}  // namespace ps
