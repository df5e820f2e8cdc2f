// The small chunks of the real files: every one of every patch and of every slot of every
// performance reads to its end, and every parameter one names is in its patch. The damaged files
// fail to load or stop somewhere, and never crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "format/FileDecoder.h"
#include "format/ParamRefNames.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Gathers the six chunks a patch holds once and its three Unknown3 chunks. A getter gives null for
// a chunk the patch does not have, and those entries are erased, so callers dereference the result
// without a check. The pointers borrow from the patch.
std::vector<const TDecodedChunk*> KeptChunks(const TPatch& patch) {
  std::vector<const TDecodedChunk*> chunks = {patch.PatchSettings(), patch.KnobAssignments(), patch.ControllerAssignments(),
                                              patch.TextPad(),       patch.Unknown1(),        patch.Unknown2()};
  for (int i = 0; i < 3; ++i) chunks.push_back(patch.Unknown3(i));
  std::erase(chunks, nullptr);
  return chunks;
}

// The patches of a decoded file with their names for a message: the file's own, or its four slots.
std::vector<std::pair<std::string, const TPatch*>> PatchesOf(const TDecodedFile& file) {
  std::string name = fs::path(file.Path).filename().string();
  // A null Performance marks a plain patch file. For a performance only the slots are returned,
  // and the pointers still belong to the file.
  if (file.Performance == nullptr) return {{name, file.Patch}};
  std::vector<std::pair<std::string, const TPatch*>> patches;
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
    patches.emplace_back(name + " slot " + TPerformance::SlotName(slot), file.Performance->Slots[slot].get());
  return patches;
}

// Every reference of the patch's knobs, controllers, morphs and labels.
std::vector<TParamRef> References(const TPatch& patch) {
  std::vector<TParamRef> refs;
  if (const auto* chunk = patch.KnobAssignments()) {
    TKnobTable::TFields knobs = chunk->Decode();
    // Only the first KnobsRead entries are looked at, and a knob that is not assigned contributes
    // no reference.
    for (int k = 0; k < knobs.KnobsRead; ++k)
      if (knobs.Knobs[static_cast<size_t>(k)].Assigned) refs.push_back(knobs.Knobs[static_cast<size_t>(k)].Target);
  }
  if (const auto* chunk = patch.ControllerAssignments())
    for (const TControllerAssignment& assignment : chunk->Decode().Assignments) refs.push_back(assignment.Target);
  if (const auto* chunk = patch.Unknown2())
    for (const TMorphVariation& variation : chunk->Decode().Variations)
      for (const TMorphAssignment& assignment : variation.Assignments) refs.push_back(assignment.Target);
  for (int i = 0; i < 3; ++i)
    if (const TUnknown3* chunk = patch.Unknown3(i)) {
      // A label entry holds just a parameter number. The area comes from the chunk and the module
      // from the group around the entry, which together make the same kind of reference as a
      // knob's target.
      TUnknown3::TFields labels = chunk->Decode();
      for (const TLabelModule& module : labels.Modules)
        for (const TLabelEntry& entry : module.Entries) refs.push_back({labels.Area, module.ModuleIndex, entry.Param});
    }
  return refs;
}

class CorpusChunks : public testing::Test {
protected:
  // A skip in SetUp keeps the test body from running, so the bodies can rely on both members being
  // set. The table's path is relative, so the tests need a working directory that contains the
  // info folder.
  void SetUp() override {
    Corpus = fixtures::CorpusDirectory();
    if (Corpus.empty()) GTEST_SKIP() << "no corpus beside the project";
    Knowledge = std::make_unique<TModuleKnowledgeTable>("info/module_table.txt");
  }

  fs::path Corpus;
  // The decoders get this as a raw pointer. As a fixture member it outlives the decoder local to
  // each test body.
  std::unique_ptr<TModuleKnowledgeTable> Knowledge;
};

TEST_F(CorpusChunks, EveryKeptChunkOfEveryPatchAndSlotDecodesToItsEnd) {
  TPatch patch;
  // One patch and one decoder serve the whole corpus, so what a file yields is used up before the
  // next Decode call.
  TFileDecoder decoder(patch, Knowledge.get());
  int chunks = 0, performances = 0;
  for (const fs::path& found : fixtures::PatchFilesIn(Corpus, fixtures::TFolderDepth::Top)) {
    std::string path = found.string();
    const TDecodedFile& file = decoder.Decode({path}, true);
    if (!file.Result) continue;
    for (const auto& [name, slot] : PatchesOf(file))
      for (const TDecodedChunk* chunk : KeptChunks(*slot)) {
        ++chunks;
        TDecodeStatus status = chunk->DecodeStatus();
        EXPECT_TRUE(status.Decoded) << name << ": " << chunk->ShortClassName() << " stops at byte " << status.StopByte;
      }
    if (file.Performance == nullptr) continue;
    ++performances;
    // These two belong to the performance and not to a slot, so KeptChunks does not reach them.
    // The casts give the braced list a single element type. Both pointers are used unchecked, so a
    // loaded performance has to have them.
    for (const TDecodedChunk* chunk : {static_cast<const TDecodedChunk*>(file.Performance->Settings.get()),
                                       static_cast<const TDecodedChunk*>(file.Performance->GlobalKnobAssignments.get())}) {
      TDecodeStatus status = chunk->DecodeStatus();
      EXPECT_TRUE(status.Decoded) << path << ": " << chunk->ShortClassName() << " stops at byte " << status.StopByte;
    }
  }
  // The lower bounds make the test fail when few files are found or loaded, where the loops alone
  // would pass without checking anything.
  EXPECT_GT(chunks, 40000);
  EXPECT_GT(performances, 500);
}

// One label entry of one performance names a parameter its module lacks; everything else is there.
TEST_F(CorpusChunks, EveryParameterNamedIsInItsPatch) {
  TPatch patch;
  TFileDecoder decoder(patch, Knowledge.get());
  std::vector<std::string> missing;
  int references = 0;
  // Collects the references that do not resolve instead of failing at the first, because the final
  // check tolerates one and prints them together.
  auto check = [&](const TPatch& target, const TParamRef& ref, const std::string& where) {
    ++references;
    TParamRefNames names = ResolveParamRef(target, ref);
    if (!names.ModuleFound || !names.ParamFound)
      missing.push_back(Format("%s: area %d module %d param %d", where, ref.Area, ref.ModuleIndex, ref.Param));
  };
  for (const fs::path& found : fixtures::PatchFilesIn(Corpus, fixtures::TFolderDepth::Top)) {
    std::string path = found.string();
    const TDecodedFile& file = decoder.Decode({path}, true);
    if (!file.Result) continue;
    for (const auto& [name, slot] : PatchesOf(file))
      for (const TParamRef& ref : References(*slot)) check(*slot, ref, name);
    if (file.Performance == nullptr) continue;
    // A global knob names its slot as well as its target, so the target is resolved in the patch
    // of that slot and not in the others.
    TKnobTable::TFields knobs = file.Performance->GlobalKnobAssignments->Decode();
    for (int k = 0; k < knobs.KnobsRead; ++k)
      if (const TKnob& knob = knobs.Knobs[static_cast<size_t>(k)]; knob.Assigned)
        check(*file.Performance->Slots[knob.Slot], knob.Target, path + " global knob");
  }
  EXPECT_GT(references, 100000);
  EXPECT_LE(missing.size(), 1u) << testing::PrintToString(missing);
}

TEST_F(CorpusChunks, DamagedFilesFailToLoadOrStopSomewhere) {
  fs::path bad = Corpus / "bad";
  if (!fs::is_directory(bad)) GTEST_SKIP() << "no damaged files";
  TPatch patch;
  TFileDecoder decoder(patch, Knowledge.get());
  for (const fs::path& found : fixtures::PatchFilesIn(bad, fixtures::TFolderDepth::Top)) {
    std::string path = found.string();
    const TDecodedFile& file = decoder.Decode({path}, true);
    // A file that does not load already meets the expectation; the rest have to show a stop.
    if (!file.Result) continue;
    // A stop can show at three levels: the file's own decoding, the chunk sequence of a patch or
    // slot, and the contents of a single chunk. One is enough, so the flag is never lowered again
    // within a file.
    bool stopped = !file.Result.End.Complete();
    for (const auto& [name, slot] : PatchesOf(file)) {
      stopped = stopped || !slot->DecodeEnd().Complete();
      for (const TDecodedChunk* chunk : KeptChunks(*slot)) stopped = stopped || !chunk->DecodeStatus().Decoded;
    }
    EXPECT_TRUE(stopped) << path;
  }
}

}  // namespace
}  // namespace ps
