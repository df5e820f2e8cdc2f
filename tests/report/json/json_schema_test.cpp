#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <sstream>
#include <thread>

#include "support/FileFixtures.h"
#include "support/json/JsonSchema.h"
#include "format/BatchFiles.h"
#include "app/CommandPaths.h"
#include "app/KnowledgeFiles.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::RunProgram;

std::string Faults(const std::vector<std::string>& faults) {
  std::string text;
  for (size_t i = 0; i < faults.size() && i < 5; ++i) text += faults[i] + "\n";
  return text;
}

TEST(JsonSchema, CheckerCatchesWhatReadersRelyOn) {
  TJson good = TJson::parse(RunProgram("patchscope", {"dump", "--format", "json", "examples/example.pch2"}).Out);
  ASSERT_EQ(Faults(testing::CheckFileDocument(good)), "");
  auto broken = [&](auto change) {
    TJson document = good;
    change(document);
    return testing::CheckFileDocument(document).size();
  };
  EXPECT_GT(broken([](TJson& d) { d.erase("notes"); }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["patch"]["areas"][0]["moduleList"]["modules"][0]["typeId"] = "7"; }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["chunks"][0]["hex"] = "0a"; }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["error"] = "no"; }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["fileHex"] = "41"; }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["patch"]["decoding"]["chunkIndex"] = 99; }), 0u);
  EXPECT_GT(broken([](TJson& d) { d["patch"]["currentNote"] = {{"decoded", true}}; }), 0u);
  EXPECT_GT(broken([](TJson& d) {
              d["patch"]["controllers"] = {{"decoded", true}, {"stop", 12}, {"assigned", TJson::array()}};
            }),
            0u);
  EXPECT_GT(broken([](TJson& d) {
              // The same keys in another order.
              TJson container = TJson::object();
              container["crcOk"] = d["container"]["crcOk"];
              for (auto& [key, value] : d["container"].items())
                if (key != "crcOk") container[key] = value;
              d["container"] = container;
            }),
            0u);
}

TEST(JsonSchema, DocumentsOfFixturesAndDamagedFilesFollowTheSchema) {
  fixtures::TTempDir dir;
  fixtures::WriteFile(dir.File("bad.pch2"), fixtures::DamagedPatchFile());
  fixtures::WriteFile(dir.File("empty.pch2"), fixtures::EmptyBodyFile());
  fixtures::WriteFile(dir.File("big.pch2"), fixtures::Bytes(102400, 'x'));
  fixtures::WriteFile(dir.File("broken.pch2"), fixtures::PatchFile("", 23, 0, fixtures::BrokenSlotRun()));
  fixtures::WriteFile(dir.File("perf.prf2"), fixtures::PerformanceFile({fixtures::SlotRun(0), fixtures::BrokenSlotRun(),
                                                                         fixtures::SlotRun(2), fixtures::SlotRun(3)}));
  fixtures::WriteFile(dir.File("latin1.pch2"),
                      fixtures::PatchFile("Info=Caf\xE9", 23, 0,
                                          {fixtures::ModuleListChunk(1, {{7, 1, 0, 0, 0, 0, 0, {}}}),
                                           fixtures::ModuleNamesChunk(1, 0, {{1, "Br\xFC" "cke"}}),
                                           fixtures::TextPadChunk("Caf\xE9\r\nat \"noon\"")}));
  // A name in UTF-8 and one in ISO 8859-1, as old libraries have them.
  fixtures::WriteFile(dir.File("B\xC3\xA4ss.pch2"), fixtures::ExamplePatchFile());
  fixtures::WriteFile(dir.File("B\xE4ss.pch2"), fixtures::ExamplePatchFile());
  auto run = RunProgram("patchscope", {"dump", "--format", "json", dir.Path().string(), dir.File("missing.pch2")});
  std::istringstream lines(run.Out);
  std::map<std::string, TJson> documents;
  for (std::string line; std::getline(lines, line);) {
    TJson document = TJson::parse(line);
    EXPECT_EQ(Faults(testing::CheckFileDocument(document)), "") << line.substr(0, 200);
    std::string name = std::filesystem::path(document["file"].get<std::string>()).filename().string();
    documents[document["fileHex"].is_null() ? name : name + " (hex)"] = document;
  }
  ASSERT_EQ(documents.size(), 9u);
  // The UTF-8 name as it is; the other one byte per character, and its bytes in hex.
  EXPECT_EQ(documents["B\u00e4ss.pch2"]["file"], dir.File("B\xC3\xA4ss.pch2"));
  std::string latin1 = dir.File("B\xE4ss.pch2");
  std::string hex;
  for (unsigned char byte : latin1) hex += "0123456789ABCDEF"[byte >> 4], hex += "0123456789ABCDEF"[byte & 15];
  EXPECT_EQ(documents["B\u00e4ss.pch2 (hex)"]["fileHex"], hex);
  EXPECT_TRUE(documents["missing.pch2"]["container"].is_null());
  EXPECT_TRUE(documents["big.pch2"]["container"].is_null());
  EXPECT_EQ(documents["bad.pch2"]["container"]["crcOk"], false);
  EXPECT_TRUE(documents["bad.pch2"]["container"]["version"].is_null());
  // A file without a body fails: its header was read, its version and patch type were not.
  EXPECT_EQ(documents["empty.pch2"]["ok"], false);
  EXPECT_EQ(documents["empty.pch2"]["error"], "the file has no body after its header");
  EXPECT_TRUE(documents["empty.pch2"]["container"]["version"].is_null());
  EXPECT_TRUE(documents["empty.pch2"]["patch"].is_null());
  EXPECT_EQ(documents["broken.pch2"]["patch"]["decoding"]["chunkIndex"], 2);
  // Bytes from 0x80 on are characters of ISO 8859-1.
  EXPECT_EQ(documents["latin1.pch2"]["container"]["headerLines"][0], "Info=Caf\u00e9");
  EXPECT_EQ(documents["latin1.pch2"]["patch"]["areas"][0]["moduleList"]["modules"][0]["name"], "Br\u00fccke");
  EXPECT_EQ(documents["latin1.pch2"]["patch"]["textPad"]["text"], "Caf\u00e9\r\nat \"noon\"");
}

// The members of the small chunks that were not read to their end, by their paths.
std::string NotDecoded(const TJson& document) {
  std::string paths;
  auto check = [&](const TJson& members, const std::string& path, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      if (members[key].is_object() && members[key]["decoded"] != true) paths += path + "." + key + " not decoded\n";
  };
  auto checkPatch = [&](const TJson& patch, const std::string& path) {
    check(patch, path, {"settings", "knobs", "controllers", "morphs", "labels", "currentNote"});
  };
  if (document["patch"].is_object()) checkPatch(document["patch"], "patch");
  if (const TJson& performance = document["performance"]; performance.is_object()) {
    check(performance, "performance", {"settings", "globalKnobs"});
    for (const TJson& slot : performance["slots"]) checkPatch(slot["patch"], "slot " + slot["slot"].get<std::string>());
  }
  return paths;
}

// The sanitizer build reads back every twentieth document: it looks for memory faults, which the sample
// shows as well, and reading all of them back there takes minutes. The plain build reads all.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kCorpusStep = 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kCorpusStep = 20;
#else
constexpr size_t kCorpusStep = 1;
#endif
#else
constexpr size_t kCorpusStep = 1;
#endif

// Every document of a real file follows the schema, and every small chunk of those that load is
// read to its end; the damaged files (in bad/) fail to load.
TEST(JsonSchema, EveryCorpusDocumentFollowsTheSchema) {
  std::filesystem::path corpus = fixtures::CorpusDirectory();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  // In-process, without a program run per file; the command line's own lines are checked on the
  // damaged files above. Reading three thousand documents back takes long, so the files are shared
  // out among threads, each with its decoder and its fragments as a batch run has them.
  TStringsSink sink;
  TKnowledgeFiles knowledge(TCommandPaths::Installed().InfoDirectory);
  knowledge.Load(sink);
  std::vector<std::string> files;
  size_t found = 0;
  ForEachBatchFile({corpus.string()}, [&](const TBatchFile& file) {
    if (found++ % kCorpusStep == 0) files.push_back(file.Path);
    return true;
  });
  std::vector<std::string> faults(files.size());
  std::atomic<size_t> next = 0, performances = 0, failed = 0;
  auto check = [&] {
    TPatch patch;
    TFileDecoder decoder(patch, knowledge.ModuleTable());
    TJsonWriter json;
    TJsonFragments fragments;
    for (size_t i; (i = next++) < files.size();) {
      json.Clear();
      WriteFileJson(json, decoder.Decode({files[i]}, true), fragments);
      TJson document = TJson::parse(json.Text());
      faults[i] = Faults(testing::CheckFileDocument(document)) + NotDecoded(document);
      if (document["performance"].is_object()) ++performances;
      if (document["ok"] == false) {
        ++failed;
        if (files[i].find("/bad/") == std::string::npos) faults[i] += "fails to load\n";
      }
    }
  };
  {
    std::vector<std::jthread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    for (std::jthread& thread : threads) thread = std::jthread(check);
  }
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(faults[i], "") << files[i];
  EXPECT_GT(files.size(), 3000u / kCorpusStep);
  EXPECT_GT(performances, kCorpusStep == 1 ? 600u : 25u);
  if (kCorpusStep == 1) {
    EXPECT_EQ(failed, 3u);
  }
}

}  // namespace
}  // namespace ps
