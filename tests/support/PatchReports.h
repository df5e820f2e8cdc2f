#pragma once
// Loading fixture patches and taking the report of one of their objects.
#include <memory>
#include <span>
#include <vector>

#include "format/Patch.h"
#include "support/FixtureWriter.h"

namespace ps::fixtures {

// A patch (version 23, patch type 0) of these chunks, loaded with the knowledge table.
std::unique_ptr<TPatch> LoadPatch(const std::vector<Bytes>& chunks, const TModuleKnowledgeTable* knowledge);
// The framed report of one object.
TStrings DumpOf(const TPatchData& data, bool withBinary = false, bool withKnowledge = false, int level = 0);
// Values of a record, as a vector to compare.
inline std::vector<uint8_t> Values(std::span<const uint8_t> values) { return {values.begin(), values.end()}; }
// The lines of the report from the first line equal to first, count lines long.
TStrings Slice(const TStrings& lines, std::string_view first, size_t count);

}  // namespace ps::fixtures
