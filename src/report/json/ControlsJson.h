#pragma once
// The members of the JSON document with the fields of the small chunks, as docs/json.md describes
// them: of a patch its settings, knobs, controllers, morphs, labels and current note; of a
// performance its settings and global knobs. Each chunk is read once.
#include "format/Patch.h"
#include "format/Performance.h"
#include "report/json/JsonReport.h"
#include "report/json/JsonWriter.h"

namespace ps {

// The members, each null without its chunk, in the document's order.
void WriteControlMembers(TJsonWriter& json, const TPatch& patch, TJsonFragments& fragments);
// The fields of the performance settings, as members of the object under way.
void WritePerformanceSettingsFields(TJsonWriter& json, const TPerformanceSettings& settings);
// The global knobs, each named in the patch of its slot.
void WriteGlobalKnobs(TJsonWriter& json, const TPerformance& performance, TJsonFragments& fragments);

}  // namespace ps
