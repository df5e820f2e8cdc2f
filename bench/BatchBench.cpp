// In-process throughput of the batch commands per file, over the files of the corpus in turn: the
// decode that stats does (read, CRC, chunks, performance slots), the text report of dump, and the
// JSON document. The whole-process figures, with start-up, folder search and output, come from
// bench/batch_bench.sh.
#include <benchmark/benchmark.h>

#include "format/BatchFiles.h"
#include "app/CommandPaths.h"
#include "app/KnowledgeFiles.h"
#include "format/FileDecoder.h"
#include "report/json/JsonReport.h"
#include "report/stats/LibraryStats.h"
#include "support/TempDir.h"

namespace ps {
namespace {

struct TCorpus {
  TStringsSink Sink;
  TKnowledgeFiles Knowledge{TCommandPaths::Installed().InfoDirectory};
  std::vector<std::string> Files;

  TCorpus() {
    std::filesystem::path corpus = fixtures::CorpusDirectory();
    if (corpus.empty()) return;
    Knowledge.Load(Sink);
    ForEachBatchFile({corpus.string()}, [&](const TBatchFile& file) {
      Files.push_back(file.Path);
      return true;
    });
  }
};

TCorpus& Corpus() {
  static TCorpus corpus;
  return corpus;
}

// Runs work on every corpus file per iteration, so that the rates are those of the whole corpus;
// items are files. withSlots as the
// command decodes: stats and JSON decode performance slots, the plain text report does not.
template <typename Work>
void OverTheCorpus(benchmark::State& state, bool withSlots, Work work) {
  TCorpus& corpus = Corpus();
  if (corpus.Files.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  TPatch patch;
  TFileDecoder decoder(patch, corpus.Knowledge.ModuleTable());
  size_t bytes = 0;
  for (auto _ : state)
    for (const std::string& file : corpus.Files) bytes += work(decoder.Decode({file}, withSlots));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(corpus.Files.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_BatchStatsDecode(benchmark::State& state) {
  TLibraryStats stats(Corpus().Knowledge.ModuleTable());
  OverTheCorpus(state, true, [&](const TDecodedFile& file) {
    stats.Add(file);
    return file.Result.FileSize;
  });
}
BENCHMARK(BM_BatchStatsDecode)->Unit(benchmark::kMillisecond);

void BM_BatchTextReport(benchmark::State& state) {
  TStrings lines;
  OverTheCorpus(state, false, [&](const TDecodedFile& file) {
    size_t bytes = 0;
    if (!file.Result) return bytes;
    try {
      file.Patch->Dump(lines, 0, false, false);
    } catch (const std::exception&) {
      return bytes;
    }
    bytes += lines.Text().size();
    return bytes;
  });
}
BENCHMARK(BM_BatchTextReport)->Unit(benchmark::kMillisecond);

void BM_BatchJsonDocument(benchmark::State& state) {
  TJsonWriter json;
  TJsonFragments fragments;
  OverTheCorpus(state, true, [&](const TDecodedFile& file) {
    json.Clear();
    WriteFileJson(json, file, fragments);
    return json.Text().size() + 1;
  });
}
BENCHMARK(BM_BatchJsonDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps
