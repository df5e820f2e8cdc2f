#pragma once
// The bytes of chunks as a key of what they alone decide (TKeptTexts).
#include <initializer_list>
#include <string>
#include <string_view>

#include "format/PatchChunk.h"

namespace ps {

// Each chunk's whole copy, header included, after its byte count; 0 for an absent chunk. Made in
// key, whose room is kept.
std::string_view ChunkBytesKey(std::initializer_list<const TPatchChunk*> chunks, std::string& key);

}  // namespace ps
