#include "format/ControllerAssignments.h"

#include "format/ChunkFieldReader.h"

namespace ps {

void TControllerAssignments::ReadFields(TChunkFieldReader& reader) {
  Count = static_cast<uint8_t>(reader.Take<7>());
  for (int i = 0; i < Count; ++i) {
    TControllerAssignment assignment;
    assignment.Controller = static_cast<uint8_t>(reader.Take<7>());
    assignment.Target.Area = static_cast<uint8_t>(reader.Take<2>());
    assignment.Target.ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
    assignment.Target.Param = static_cast<uint8_t>(reader.Take<7>());
    FAssignments[static_cast<size_t>(i)] = assignment;
    FRead = i + 1;
  }
}

}  // namespace ps
