#pragma once
#include <string>
#include <vector>

namespace ps {

// An ordered, growable array of texts: the list fields of module and parameter knowledge.
using TStringArray = std::vector<std::string>;

}  // namespace ps
