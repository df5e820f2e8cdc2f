// The whole HTML reference document from the shipped knowledge and templates, in memory. The
// templates are read from disk at every expansion, as in a real run. Target: under 50 ms.
#include <benchmark/benchmark.h>

#include "report/html/HtmlGenerator.h"
#include "common/AppEnvironment.h"
#include "knowledge/KnowledgePages.h"

namespace {

void BM_HtmlDocument(benchmark::State& state) {
  ps::TModuleKnowledgeTable modules(ps::InfoFileName("module_table.txt"));
  ps::TParamKnowledgeTable params(ps::InfoFileName("param_table.txt"));
  ps::BuildKnowledgePages(&modules);
  size_t bytes = 0;
  for (auto _ : state) {
    ps::THtmlGenerator generator(&modules, &params, ps::KnowledgePages(),
                                 ps::JoinPath(ps::ApplicationDirectory(), "templates"));
    generator.AssignTemplates();
    std::string document = generator.MakeDocument();
    bytes = document.size();
    benchmark::DoNotOptimize(document);
  }
  state.counters["document_bytes"] = static_cast<double>(bytes);
  ps::FreeKnowledgePages();
}
BENCHMARK(BM_HtmlDocument)->Unit(benchmark::kMillisecond);

}  // namespace
