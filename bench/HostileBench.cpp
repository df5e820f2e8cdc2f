// Inputs shaped to make the program work hard: a knowledge file with a very long string list and a
// patch whose counts promise far more records than its chunks hold. Both must cost time and memory
// in proportion to their size (run with /usr/bin/time -v to see the peak memory).
#include <benchmark/benchmark.h>

#include <string>

#include "common/AppEnvironment.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace {

namespace fx = ps::fixtures;

std::string LongListKnowledge(int entries) {
  std::string list;
  for (int i = 0; i < entries; ++i) list += "'x', ";
  return "ModuleKnowledge( TimeStamp( '2026-12-23 00:00') OSVersion( '1.0') OSBuild( 0)\r\n"
         "ModuleDef( ModuleType( 1) Page( 'In/Out') PageIndex( 0) ShortName( 'A') LongName( 'A') Height( 1)\r\n"
         "Inputs( [" + list + "]) Outputs( []) Params( []) Modes( []) InputTypes( []) OutputTypes( [])\r\n"
         "ParamRanges( []) ModeRanges( []) ParamTypes( []) ModeTypes( []))\r\n)\r\n";
}

void BM_KnowledgeWithLongStringList(benchmark::State& state) {
  fx::TTempDir dir;
  std::string text = LongListKnowledge(static_cast<int>(state.range(0)));
  std::string file = dir.File("module_table.txt");
  fx::WriteFile(file, fx::Bytes(text.begin(), text.end()));
  for (auto _ : state) {
    ps::TModuleKnowledgeTable table(file);
    benchmark::DoNotOptimize(table.GetKnowledge(0)->GetInputCount());
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_KnowledgeWithLongStringList)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// Every list chunk claims its largest count and holds almost nothing.
fx::Bytes OverpromisingPatch() {
  fx::TBitWriter modules, cables, params, names;
  modules.Put(2, 1).Put(8, 255).Put(8, 7);
  cables.Put(2, 1).Put(12, 0).Put(10, 1023);
  params.Put(2, 1).Put(8, 255).Put(8, 0).Put(8, 1).Put(7, 127);
  names.Put(2, 1).Put(6, 0).Put(8, 255);
  std::vector<fx::Bytes> chunks = {fx::Chunk(0x4A, modules), fx::Chunk(0x52, cables), fx::Chunk(0x4D, params),
                                   fx::Chunk(0x5A, names)};
  return fx::PatchFile("", 23, 0, chunks);
}

void BM_PatchWithOverpromisingCounts(benchmark::State& state) {
  ps::TModuleKnowledgeTable knowledge(ps::InfoFileName("module_table.txt"));
  fx::Bytes file = OverpromisingPatch();
  ps::TStrings lines;
  for (auto _ : state) {
    ps::TPatch patch;
    patch.ModuleKnowledgeTable = &knowledge;
    patch.LoadFromBytes(file);
    patch.Dump(lines, 0, true, true);
    benchmark::DoNotOptimize(lines.size());
  }
  state.counters["report_lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PatchWithOverpromisingCounts)->Unit(benchmark::kMicrosecond);

}  // namespace
