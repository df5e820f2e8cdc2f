#pragma once
// A checker of the documents described in docs/json.md: every key present, in the order given
// there, with its type, and a few relations between keys that a reader relies on.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/json/JsonReport.h"

namespace ps {
// Documents read back keep their keys in the order written, so the order can be checked.
using TJson = nlohmann::ordered_json;
}  // namespace ps

namespace ps::testing {

// The faults of a file document, each with the path of the key ("patch.areas[0].area: ...").
std::vector<std::string> CheckFileDocument(const TJson& document);
std::vector<std::string> CheckStatsDocument(const TJson& document);

}  // namespace ps::testing
