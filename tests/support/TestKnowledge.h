#pragma once
// Module knowledge built in code, so a test states the names and counts its report shows.
#include <memory>
#include <string>

#include "knowledge/ModuleKnowledgeTable.h"

namespace ps::fixtures {

struct TKnowledgeSpec {
  int ModuleType = 0;
  std::string ShortName;
  TStringArray Inputs, Outputs, Params, Modes;
};

// Page "Osc", PageIndex 0, LongName "Long <ShortName>", Height 2; one type, range and so on per
// input, output, parameter and mode ("red", "0 .. 127", "Type<n>").
std::unique_ptr<TModuleKnowledge> MakeKnowledge(const TKnowledgeSpec& shape);

// A table of a few types: 7 "OscB" (inputs Pitch, Sync; output Out; params Freq, Fine; no modes),
// 69 "ClkDiv" (one mode "DivMode"), 2 "NoClass" (no modes, no class row), 1 "Keyboard" and
// 86 "8Counter" (no modes), 30 "Device" (modes "Short", "AVeryLongModeName", "Third").
std::unique_ptr<TModuleKnowledgeTable> SmallKnowledgeTable();

}  // namespace ps::fixtures
