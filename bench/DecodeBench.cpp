// Loading and dumping whole files with the knowledge already loaded. Run from the project root so
// that ../shared/corpus is found; without the corpus the fixture benchmarks still run.
//
// Targets: under 1 ms per file for the largest files; report building linear in the file size
// (Report/100KB costs no more than about 5 times Report/20KB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/CommandPaths.h"
#include "app/KnowledgeFiles.h"
#include "common/AppEnvironment.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/Crc16.h"
#include "format/Patch.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

const TModuleKnowledgeTable& Knowledge() {
  static const std::unique_ptr<TModuleKnowledgeTable> table = [] {
    InitApplicationNames();
    return std::make_unique<TModuleKnowledgeTable>(
        JoinPath(TCommandPaths::Installed().InfoDirectory, "module_table.txt"));
  }();
  return *table;
}

// The largest corpus file whose patch type byte is patchType (any type for -1), or none.
std::string LargestCorpusFile(int patchType) {
  std::filesystem::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) return {};
  std::string largest;
  uintmax_t largestSize = 0;
  TPatch probe;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::string extension = entry.path().extension().string();
    if (extension != ".pch2" && extension != ".prf2") continue;
    uintmax_t size = entry.file_size();
    if (size <= largestSize || !probe.LoadFromFile(entry.path().string())) continue;
    if (patchType >= 0 && probe.PatchType != patchType) continue;
    largest = entry.path().string();
    largestSize = size;
  }
  return largest;
}

void SetFileCounters(benchmark::State& state, uintmax_t bytes, size_t lines) {
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["report_lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Load and dump of one corpus file, as the info dump does it.
void LoadAndDumpCorpusFile(benchmark::State& state, int patchType) {
  std::string file = LargestCorpusFile(patchType);
  if (file.empty()) {
    state.SkipWithError("no corpus beside the project");
    return;
  }
  bool withBinary = state.range(0) != 0;
  bool withKnowledge = state.range(1) != 0;
  TPatch patch;
  patch.ModuleKnowledgeTable = &Knowledge();
  TStrings lines;
  for (auto _ : state) {
    if (!patch.LoadFromFile(file)) state.SkipWithError("file does not load");
    patch.Dump(lines, 0, withBinary, withKnowledge);
    benchmark::DoNotOptimize(lines.Text().data());
  }
  state.SetLabel(std::filesystem::path(file).filename().string());
  SetFileCounters(state, std::filesystem::file_size(file), lines.size());
}

void BM_LargestFile(benchmark::State& state) { LoadAndDumpCorpusFile(state, -1); }
void BM_LargestPatchFile(benchmark::State& state) { LoadAndDumpCorpusFile(state, 0); }

// A synthetic patch of about the given size: as many modules as fit, of the types with many
// parameters, as the largest real patches have.
fixtures::Bytes SyntheticFile(int kilobytes) {
  const int kMinParamCount = 10;
  fixtures::Bytes file;
  for (int modules = 1; modules <= 255; ++modules) {
    fixtures::Bytes larger = fixtures::SyntheticPatchFile(Knowledge(), modules, kMinParamCount);
    if (larger.size() > static_cast<size_t>(kilobytes) * 1000) break;
    file = std::move(larger);
  }
  return file;
}

void BM_LoadAndDumpFixture(benchmark::State& state) {
  fixtures::Bytes file = SyntheticFile(static_cast<int>(state.range(0)));
  TPatch patch;
  patch.ModuleKnowledgeTable = &Knowledge();
  TStrings lines;
  for (auto _ : state) {
    if (!patch.LoadFromBytes(file)) state.SkipWithError("fixture does not load");
    patch.Dump(lines, 0, false, false);
    benchmark::DoNotOptimize(lines.Text().data());
  }
  SetFileCounters(state, file.size(), lines.size());
}

// Report building alone, to show that it grows linearly with the file.
void BM_Report(benchmark::State& state) {
  fixtures::Bytes file = SyntheticFile(static_cast<int>(state.range(0)));
  TPatch patch;
  patch.ModuleKnowledgeTable = &Knowledge();
  if (!patch.LoadFromBytes(file) || !patch.DecodeEnd().Complete()) {
    state.SkipWithError("fixture does not decode");
    return;
  }
  TStrings lines;
  for (auto _ : state) {
    patch.Dump(lines, 0, false, false);
    benchmark::DoNotOptimize(lines.Text().data());
  }
  SetFileCounters(state, file.size(), lines.size());
}

// Decoding alone, as stats does it: CRC, bit buffer, chunks and records, no report.
void BM_Decode(benchmark::State& state) {
  fixtures::Bytes file = SyntheticFile(static_cast<int>(state.range(0)));
  TPatch patch;
  patch.ModuleKnowledgeTable = &Knowledge();
  for (auto _ : state) {
    if (!patch.LoadFromBytes(file)) state.SkipWithError("fixture does not load");
    benchmark::DoNotOptimize(patch.DecodeEnd().Stop);
  }
  SetFileCounters(state, file.size(), 0);
}

// The CRC over a body of the largest size a file may have.
void BM_Crc16(benchmark::State& state) {
  std::vector<uint8_t> bytes(static_cast<size_t>(TAbstractPatch::kSizeLimit - 1));
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
  for (auto _ : state) benchmark::DoNotOptimize(Crc16Update(0, bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// A chunk copy at a byte offset that is not cell-aligned, as most chunk copies are.
void BM_CopyBits(benchmark::State& state) {
  TBitHose source, copy;
  for (int i = 0; i < 16384; ++i) source.Append(32, 0x9E3779B9u * static_cast<uint32_t>(i + 1));
  int32_t bits = source.Size() - 64;
  for (auto _ : state) {
    copy.CopyBitsFrom(&source, 24, bits);
    benchmark::DoNotOptimize(copy.Cells().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (bits / 8)));
}

BENCHMARK(BM_LargestFile)->Args({0, 0})->ArgNames({"binary", "knowledge"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LargestPatchFile)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"binary", "knowledge"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndDumpFixture)->Arg(20)->Arg(100)->ArgName("KB")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Report)->Arg(20)->Arg(100)->ArgName("KB")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decode)->Arg(20)->Arg(100)->ArgName("KB")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Crc16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyBits)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps
