// Every command that needs knowledge reads both knowledge files and rebuilds the pages, so this
// is on every user's path.
#include <benchmark/benchmark.h>

#include "common/AppEnvironment.h"
#include "knowledge/KnowledgePages.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/PanelTable.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace {

void BM_LoadKnowledge(benchmark::State& state) {
  const std::string moduleFile = ps::InfoFileName("module_table.txt");
  const std::string paramFile = ps::InfoFileName("param_table.txt");
  for (auto _ : state) {
    ps::TModuleKnowledgeTable modules(moduleFile);
    ps::TParamKnowledgeTable params(paramFile);
    ps::BuildKnowledgePages(&modules);
    benchmark::DoNotOptimize(params.GetCount());
    ps::FreeKnowledgePages();
  }
}
BENCHMARK(BM_LoadKnowledge)->Unit(benchmark::kMillisecond);

// The drawing of modules reads the panel table beside the other knowledge.
void BM_ReadPanelTable(benchmark::State& state) {
  const std::string fileName = ps::InfoFileName("panel_table.txt");
  for (auto _ : state) {
    ps::TPanelTable panels(fileName);
    benchmark::DoNotOptimize(panels.GetCount());
  }
}
BENCHMARK(BM_ReadPanelTable)->Unit(benchmark::kMillisecond);

}  // namespace
