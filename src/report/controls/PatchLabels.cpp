/*
 * Decodes a patch's label chunks once, at construction, and keeps each result, even an incomplete
 * one, for later lookups.
 */
#include "report/controls/PatchLabels.h"

#include "format/Patch.h"

namespace ps {

TPatchLabels::TPatchLabels(const TPatch& patch) {
  FStatus.Decoded = true;
  for (int i = 0; i < 3; ++i) {
    const TUnknown3* chunk = patch.Unknown3(i);
    if (chunk == nullptr) continue;
    const TUnknown3::TFields& fields = FChunks.emplace_back(chunk->Decode());
    // FStatus.Decoded turns false here, which keeps a later failure from replacing the first.
    if (!fields.Decoded && FStatus.Decoded) FStatus = fields;
  }
}

const TUnknown3::TFields* TPatchLabels::OfLocation(int location) const {
  for (const TUnknown3::TFields& chunk : FChunks)
    if (chunk.Area == location) return &chunk;
  return nullptr;
}

}  // namespace ps
