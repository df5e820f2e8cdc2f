#pragma once
// Shared set-up of the fuzz targets.
#include <string>
#include <string_view>

namespace ps {
class TModuleKnowledgeTable;
class TParamKnowledgeTable;
}

namespace ps::fuzz {

// The shipped module knowledge beside the target, read once; an empty table when it cannot be read.
const TModuleKnowledgeTable& ShippedModuleKnowledge();
// The shipped parameter knowledge, the same way.
const TParamKnowledgeTable& ShippedParamKnowledge();
// Writes data to a file of the given name in a private scratch folder and returns its path.
std::string ScratchFile(const std::string& name, std::string_view data);

}  // namespace ps::fuzz
