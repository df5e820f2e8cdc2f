#pragma once
// The parameter labels of a patch, its up to three 0x5B chunks each read once, for the outputs that
// look at them from several sides (the labels themselves, the names of the morph groups).
#include <span>
#include <vector>

#include "format/ParameterLabels.h"

namespace ps {

class TPatch;

class TPatchLabels {
public:
  explicit TPatchLabels(const TPatch& patch);

  // The fields of each chunk, in file order.
  std::span<const TUnknown3::TFields> Chunks() const { return FChunks; }
  // The first chunk that labels the location (0 FX, 1 VA, 2 the patch settings), or none.
  const TUnknown3::TFields* OfLocation(int location) const;
  // Decoded when every chunk is; else the stop of the first chunk that is not.
  const TDecodeStatus& Status() const { return FStatus; }

private:
  std::vector<TUnknown3::TFields> FChunks;
  TDecodeStatus FStatus;
};

}  // namespace ps
