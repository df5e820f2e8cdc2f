/*
 * Decodes the morph assignments from the chunk's bits into a TFields value, built anew by each
 * Decode call. Decode reads a 32-bit chunk head, then a 68-bit head per variation, and
 * ReadVariation takes that variation's assignments. The order is fixed, because the counts already
 * read decide where the next part starts.
 */
#include "format/MorphAssignments.h"

namespace ps {
namespace {

void ReadVariation(TChunkFieldReader& reader, TMorphVariation& variation, bool last) {
  for (int i = 0; i < variation.Count; ++i) {
    auto [area, moduleIndex, param, morph, range] = reader.TakeFields<2, 8, 7, 4, 8>();
    // Added only after its 31 bits are taken, so Assignments can hold fewer entries than Count.
    // The range byte is reinterpreted as signed: 200 becomes -56.
    variation.Assignments.push_back(
        {{static_cast<uint8_t>(area), static_cast<uint8_t>(moduleIndex), static_cast<uint8_t>(param)},
         static_cast<uint8_t>(morph),
         static_cast<int8_t>(range)});
  }
  // The declared length leaves out the last spare bits: they are read where the padding holds them.
  if (last && reader.DeclaredLeft() < 4) return;
  variation.Spare = static_cast<uint8_t>(reader.Take<4>());
  variation.HasSpare = true;
}

}  // namespace

TUnknown2::TFields TUnknown2::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    auto [variationCount, morphCount, reserved] = reader.TakeFields<8, 4, 20>();
    fields.VariationCount = static_cast<uint8_t>(variationCount);
    fields.MorphCount = static_cast<uint8_t>(morphCount);
    fields.Reserved = reserved;
    fields.Variations.reserve(fields.VariationCount);
    for (int v = 0; v < fields.VariationCount; ++v) {
      // A variation enters the list once its head is read.
      auto [number, reserved1] = reader.TakeFields<4, 24>();
      auto [reserved2, reserved3] = reader.TakeFields<24, 8>();
      auto count = reader.Take<8>();
      // The reference is used only until the next emplace_back, which could otherwise invalidate
      // it.
      TMorphVariation& variation = fields.Variations.emplace_back();
      variation.Variation = static_cast<uint8_t>(number);
      variation.Reserved1 = reserved1;
      variation.Reserved2 = reserved2;
      variation.Reserved3 = static_cast<uint8_t>(reserved3);
      variation.Count = static_cast<uint8_t>(count);
      ReadVariation(reader, variation, v + 1 == fields.VariationCount);
    }
  });
  return fields;
}

}  // namespace ps
