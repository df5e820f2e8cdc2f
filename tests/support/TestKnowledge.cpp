/*
 * Builds module knowledge from a short spec and fills a small table with it. The spec gives the
 * names, and MakeKnowledge derives the rest so that types and ranges stand side by side with them.
 * The table takes over each entry it is given, and the caller owns the table.
 */
#include "support/TestKnowledge.h"

namespace ps::fixtures {
namespace {

TStringArray Repeat(size_t count, const std::string& text) { return TStringArray(count, text); }

}  // namespace

std::unique_ptr<TModuleKnowledge> MakeKnowledge(const TKnowledgeSpec& shape) {
  auto knowledge = std::make_unique<TModuleKnowledge>();
  knowledge->ModuleType = shape.ModuleType;
  knowledge->Page = "Osc";
  knowledge->PageIndex = 0;
  knowledge->ShortName = shape.ShortName;
  knowledge->LongName = "Long " + shape.ShortName;
  knowledge->Height = 2;
  knowledge->Inputs = shape.Inputs;
  knowledge->Outputs = shape.Outputs;
  knowledge->Params = shape.Params;
  knowledge->Modes = shape.Modes;
  // These lists run parallel to the names and must have the same length: the two inputs of OscB
  // get "red" twice.
  knowledge->InputTypes = Repeat(shape.Inputs.size(), "red");
  knowledge->OutputTypes = Repeat(shape.Outputs.size(), "red");
  knowledge->ParamRanges = Repeat(shape.Params.size(), "0 .. 127");
  knowledge->ModeRanges = Repeat(shape.Modes.size(), "0 .. 3");
  // Parameters and modes are numbered separately, both from 0, so each kind starts with "Type0".
  for (size_t i = 0; i < shape.Params.size(); ++i) knowledge->ParamTypes.push_back("Type" + std::to_string(i));
  for (size_t i = 0; i < shape.Modes.size(); ++i) knowledge->ModeTypes.push_back("Type" + std::to_string(i));
  return knowledge;
}

std::unique_ptr<TModuleKnowledgeTable> SmallKnowledgeTable() {
  auto table = std::make_unique<TModuleKnowledgeTable>();
  // The braces follow the fields of TKnowledgeSpec: type, short name, inputs, outputs, params,
  // modes. Swapping two lists would still compile.
  table->AddKnowledge(MakeKnowledge({7, "OscB", {"Pitch", "Sync"}, {"Out"}, {"Freq", "Fine"}, {}}));
  table->AddKnowledge(MakeKnowledge({69, "ClkDiv", {"Clk"}, {"Out"}, {"Divider"}, {"DivMode"}}));
  table->AddKnowledge(MakeKnowledge({2, "NoClass", {}, {}, {}, {}}));
  table->AddKnowledge(MakeKnowledge({1, "Keyboard", {}, {"Pitch"}, {}, {}}));
  table->AddKnowledge(MakeKnowledge({86, "8Counter", {"Clk"}, {"Out"}, {}, {}}));
  table->AddKnowledge(MakeKnowledge({30, "Device", {}, {}, {}, {"Short", "AVeryLongModeName", "Third"}}));
  return table;
}

}  // namespace ps::fixtures
