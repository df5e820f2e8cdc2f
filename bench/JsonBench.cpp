// Writing the JSON documents alone, of files decoded beforehand: every 64th file of the corpus, a
// mix of patches and performances. Bytes are document bytes, so the rate over the whole corpus's
// 255 MB of documents follows: at 1 GB/s, a quarter of a second. Without display rules, and with
// them as the dump writes its documents: the values' texts, fragments that start empty each pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "format/BatchFiles.h"
#include "app/CommandPaths.h"
#include "app/KnowledgeFiles.h"
#include "format/FileDecoder.h"
#include "report/json/JsonReport.h"
#include "support/TempDir.h"

namespace ps {
namespace {

struct TDecodedSample {
  TStringsSink Sink;
  TKnowledgeFiles Knowledge{TCommandPaths::Installed().InfoDirectory};
  // A decoder per file: a decoded file lives only until its decoder's next file.
  std::vector<std::unique_ptr<TPatch>> Patches;
  std::vector<std::unique_ptr<TFileDecoder>> Decoders;
  std::vector<const TDecodedFile*> Files;

  TDecodedSample() {
    std::filesystem::path corpus = fixtures::CorpusDirectory();
    if (corpus.empty()) return;
    Knowledge.Load(Sink);
    Knowledge.LoadDisplayRules(Sink);
    size_t index = 0;
    ForEachBatchFile({corpus.string()}, [&](const TBatchFile& file) {
      if (index++ % 64 != 0 || !file.Error.empty()) return true;
      Patches.push_back(std::make_unique<TPatch>());
      Decoders.push_back(std::make_unique<TFileDecoder>(*Patches.back(), Knowledge.ModuleTable()));
      Files.push_back(&Decoders.back()->Decode({file.Path}, true));
      return true;
    });
  }
};

// The documents of the sample, again and again; with texts, the fragments start afresh each pass.
void WriteDocuments(benchmark::State& state, bool withTexts) {
  static TDecodedSample sample;
  if (sample.Files.empty()) {
    state.SkipWithError("no corpus");
    return;
  }
  const TDisplayRules* rules = withTexts ? sample.Knowledge.Snapshot()->DisplayRules() : nullptr;
  TJsonWriter json;
  size_t bytes = 0;
  std::optional<TJsonFragments> fragments;
  if (!withTexts) fragments.emplace();
  for (auto _ : state) {
    if (withTexts) fragments.emplace(rules);
    for (const TDecodedFile* file : sample.Files) {
      json.Clear();
      WriteFileJson(json, *file, *fragments);
      json.EndLine();
      bytes += json.Text().size();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.Files.size()));
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_JsonWriteDocuments(benchmark::State& state) { WriteDocuments(state, false); }
BENCHMARK(BM_JsonWriteDocuments)->Unit(benchmark::kMillisecond);

void BM_JsonWriteDocumentsWithTexts(benchmark::State& state) { WriteDocuments(state, true); }
BENCHMARK(BM_JsonWriteDocumentsWithTexts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps
