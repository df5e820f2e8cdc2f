#include "format/MorphAssignments.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TUnknown2::ReadFields(TChunkFieldReader& reader) {
  VariationCount = static_cast<uint8_t>(reader.Take<8>());
  MorphCount = static_cast<uint8_t>(reader.Take<4>());
  Reserved = reader.Take<20>();
  FVariations.reserve(VariationCount);
  // Room for as many assignments as the rest could hold, of 29 bits each.
  FAssignments.reserve(static_cast<size_t>(reader.Left() / 29));
  for (int v = 0; v < VariationCount; ++v) ReadVariation(reader, v + 1 == VariationCount);
}

void TUnknown2::ReadVariation(TChunkFieldReader& reader, bool last) {
  // A variation enters the list once its head is read.
  TMorphVariation head;
  head.Variation = static_cast<uint8_t>(reader.Take<4>());
  head.Reserved1 = reader.Take<24>();
  head.Reserved2 = reader.Take<24>();
  head.Reserved3 = static_cast<uint8_t>(reader.Take<8>());
  head.Count = static_cast<uint8_t>(reader.Take<8>());
  head.FirstAssignment = static_cast<uint32_t>(FAssignments.size());
  TMorphVariation& variation = FVariations.emplace_back(head);
  for (int i = 0; i < variation.Count; ++i) {
    TMorphAssignment assignment;
    assignment.Target.Area = static_cast<uint8_t>(reader.Take<2>());
    assignment.Target.ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
    assignment.Target.Param = static_cast<uint8_t>(reader.Take<7>());
    assignment.Morph = static_cast<uint8_t>(reader.Take<4>());
    assignment.Range = static_cast<int8_t>(reader.Take<8>());
    FAssignments.push_back(assignment);
    ++variation.AssignmentsRead;
  }
  // The declared length leaves out the last spare bits: they are read where the padding holds them.
  if (last && reader.DeclaredLeft() < 4) return;
  variation.Spare = static_cast<uint8_t>(reader.Take<4>());
  variation.HasSpare = true;
}

}  // namespace ps
