/*
 * Decodes the controller assignments: a 7-bit count, then 24 bits for each assignment.
 */
#include "format/ControllerAssignments.h"

namespace ps {

TControllerAssignments::TFields TControllerAssignments::Decode() const {
  TFields fields;
  DecodeWith(fields, [&](TChunkFieldReader& reader) {
    fields.Count = static_cast<uint8_t>(reader.Take<7>());
    fields.Assignments.reserve(fields.Count);
    for (int i = 0; i < fields.Count; ++i) {
      // Raises before push_back when a record is cut, so Assignments keeps whole records while
      // Count keeps the number declared.
      auto [controller, area, moduleIndex, param] = reader.TakeFields<7, 2, 8, 7>();
      fields.Assignments.push_back(
          {static_cast<uint8_t>(controller),
           {static_cast<uint8_t>(area), static_cast<uint8_t>(moduleIndex), static_cast<uint8_t>(param)}});
    }
  });
  return fields;
}

}  // namespace ps
