#pragma once
// Loading fixture patches and taking the report of one of their objects.
#include <memory>
#include <vector>

#include "format/Patch.h"
#include "support/FixtureWriter.h"

namespace ps::fixtures {

// A patch (version 23, patch type 0) of these chunks, loaded with the knowledge table.
std::unique_ptr<TPatch> LoadPatch(const std::vector<Bytes>& chunks, const TModuleKnowledgeTable* knowledge);
// The framed report of one object.
TStrings DumpOf(const TPatchData& data, bool withBinary = false, bool withKnowledge = false, int level = 0);
// The lines of the report from the first line equal to first, count lines long.
TStrings Slice(const TStrings& lines, std::string_view first, size_t count);

}  // namespace ps::fixtures
