// The text of every value of every display row (its dependencies at their low ends), the cost
// the JSON dump and the sheet pay per shown value: a file shows some 2,000 values.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/AppEnvironment.h"
#include "knowledge/DisplayRules.h"

namespace ps {
namespace {

struct TDisplayCase {
  const TDisplayRow* Row;
  int Value;
  TValueContext Context;
};

// Each module's parameters and modes at their rows' low ends.
struct TDisplaySample {
  TDisplayRules Rules{InfoFileName("display_table.txt"), InfoFileName("display_tables.txt")};
  std::vector<std::vector<uint8_t>> Values;
  std::vector<TDisplayCase> Cases;

  TDisplaySample() {
    for (int type = 0; type < Rules.ModuleTypeEnd(); ++type) {
      TValueContext context{LowEnds(type, TValueKind::Param), LowEnds(type, TValueKind::Mode)};
      for (TValueKind kind : {TValueKind::Param, TValueKind::Mode})
        for (int i = 0; i < Rules.RowCount(type, kind); ++i)
          if (const TDisplayRow* row = Rules.Find(type, kind, i))
            for (int value = row->Low; value <= row->High; ++value) Cases.push_back({row, value, context});
    }
  }

  std::span<const uint8_t> LowEnds(int type, TValueKind kind) {
    std::vector<uint8_t>& values = Values.emplace_back(Rules.RowCount(type, kind));
    for (size_t i = 0; i < values.size(); ++i)
      if (const TDisplayRow* row = Rules.Find(type, kind, static_cast<int>(i))) values[i] = static_cast<uint8_t>(row->Low);
    return values;
  }
};

void BM_DisplayEveryValue(benchmark::State& state) {
  static TDisplaySample sample;
  std::string text;
  text.reserve(64);
  size_t bytes = 0;
  for (auto _ : state) {
    for (const TDisplayCase& c : sample.Cases) {
      text.clear();
      sample.Rules.AppendRowText(text, c.Row, c.Value, c.Context);
      bytes += text.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.Cases.size()));
}
BENCHMARK(BM_DisplayEveryValue)->Unit(benchmark::kMicrosecond);

void BM_LoadDisplayRules(benchmark::State& state) {
  const std::string rowFile = InfoFileName("display_table.txt");
  const std::string tableFile = InfoFileName("display_tables.txt");
  for (auto _ : state) {
    TDisplayRules rules(rowFile, tableFile);
    benchmark::DoNotOptimize(rules.ModuleTypeEnd());
  }
}
BENCHMARK(BM_LoadDisplayRules)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps
