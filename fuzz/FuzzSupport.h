#pragma once
// Shared set-up of the fuzz targets.
#include <string>
#include <string_view>

namespace ps {
class TDisplayRules;
class TModuleKnowledgeTable;
class TPanelTable;
}

namespace ps::fuzz {

// The shipped module knowledge beside the target, read once; an empty table when it cannot be read.
const TModuleKnowledgeTable& ShippedModuleKnowledge();
// The shipped panels, the same way.
const TPanelTable& ShippedPanels();
// The shipped display rules, read once; none when they cannot be read.
const TDisplayRules* ShippedDisplayRules();
// Writes data to a file of the given name in a private scratch folder and returns its path.
std::string ScratchFile(const std::string& name, std::string_view data);

}  // namespace ps::fuzz
