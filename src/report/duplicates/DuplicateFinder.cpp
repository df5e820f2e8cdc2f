#include "report/duplicates/DuplicateFinder.h"

#include <xxhash.h>

#include <algorithm>
#include <tuple>

#include "format/FileDecoder.h"

namespace ps {
namespace {

// Appends the bytes of value to the content.
template <typename T>
void Put(std::string& content, T value) {
  content.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& content, std::string_view text) {
  Put(content, static_cast<uint32_t>(text.size()));
  content.append(text);
}

void PutDescription(std::string& content, const TPatchDescription* d) {
  Put(content, d != nullptr);
  if (d == nullptr) return;
  for (int value : {int(d->VoiceCount), int(d->BarPosition), int(d->MonoPoly), int(d->ActiveVariation), int(d->Category),
                    int(d->RedVisible), int(d->BlueVisible), int(d->YellowVisible), int(d->OrangeVisible),
                    int(d->GreenVisible), int(d->PurpleVisible), int(d->WhiteVisible)})
    Put(content, value);
}

void PutArea(std::string& content, const TPatch& patch, int location) {
  if (const TModuleList* list = location == 1 ? patch.ModuleListVA() : patch.ModuleListFX()) {
    // By module index, whatever the order of the records.
    std::vector<const TModule*> modules;
    for (int i = 0; i < list->ModuleCount; ++i)
      if (const TModule* module = list->GetModuleAt(i)) modules.push_back(module);
    std::sort(modules.begin(), modules.end(),
              [](const TModule* a, const TModule* b) { return a->ModuleIndex < b->ModuleIndex; });
    Put(content, static_cast<uint32_t>(modules.size()));
    for (const TModule* module : modules) {
      for (int value : {int(module->ModuleIndex), int(module->GetTypeId()), int(module->Col), int(module->Row),
                        int(module->Color), module->GetModeValueCount()})
        Put(content, value);
      for (uint8_t mode : module->ModeValues()) Put(content, mode);
      PutText(content, module->GetName());
    }
  }
  if (const TCableList* list = location == 1 ? patch.CableListVA() : patch.CableListFX()) {
    std::vector<std::tuple<int, int, int, int, int, int>> cables;
    for (int i = 0; i < list->CableCount; ++i)
      if (const TCable* c = list->GetCable(i))
        cables.emplace_back(c->CableType, c->ModuleFrom, c->ConnectorFrom, c->ModuleTo, c->ConnectorTo, c->Color);
    std::sort(cables.begin(), cables.end());
    Put(content, static_cast<uint32_t>(cables.size()));
    for (const auto& cable : cables) Put(content, cable);
  }
  if (const TModuleParameters* chunk = location == 1 ? patch.ModuleParametersVA() : patch.ModuleParametersFX()) {
    std::vector<const TParamSet*> sets;
    for (int i = 0; i < chunk->GetSetCount(); ++i)
      if (const TParamSet* set = chunk->GetParamSet(i)) sets.push_back(set);
    std::sort(sets.begin(), sets.end(), [](const TParamSet* a, const TParamSet* b) { return a->ModuleIndex < b->ModuleIndex; });
    Put(content, static_cast<uint32_t>(sets.size()));
    for (const TParamSet* set : sets) {
      Put(content, set->ModuleIndex);
      for (int v = 0; v < set->GetVariationCount(); ++v)
        if (const TParams* params = set->GetVariation(v)) {
          Put(content, params->Variation);
          Put(content, static_cast<uint32_t>(params->GetValueCount()));
          for (uint8_t value : params->Values()) Put(content, value);
        }
    }
  }
}

void PutPatch(std::string& content, const TPatch& patch) {
  PutDescription(content, patch.PatchDescription());
  PutArea(content, patch, 1);
  PutArea(content, patch, 0);
}

}  // namespace

TDuplicateKey TDuplicateKeys::BodyKey(const TPatch& patch) const {
  // The whole bytes of the body: the cells that the body fills, then the bytes of the last one.
  const TBitHose& body = patch.Body;
  int32_t bytes = body.Size() / 8;
  size_t wholeCells = static_cast<size_t>(bytes / 4);
  XXH3_state_t* state = XXH3_createState();
  XXH3_128bits_reset(state);
  XXH3_128bits_update(state, body.Cells().data(), wholeCells * sizeof(TBitCell));
  for (int32_t byte = static_cast<int32_t>(wholeCells * 4); byte < bytes; ++byte) {
    auto value = static_cast<uint8_t>(body.GetBits(8 * byte, 8));
    XXH3_128bits_update(state, &value, 1);
  }
  XXH3_128bits_update(state, &bytes, sizeof bytes);
  XXH128_hash_t hash = XXH3_128bits_digest(state);
  XXH3_freeState(state);
  return {hash.low64, hash.high64};
}

TDuplicateKey TDuplicateKeys::ContentKey(const TDecodedFile& file) {
  FContent.clear();
  Put(FContent, file.Performance != nullptr);
  if (file.Performance != nullptr)
    for (const auto& slot : file.Performance->Slots) PutPatch(FContent, *slot);
  else
    PutPatch(FContent, *file.Patch);
  XXH128_hash_t hash = XXH3_128bits(FContent.data(), FContent.size());
  return {hash.low64, hash.high64};
}

TDuplicateKey TDuplicateKeys::Of(const TDecodedFile& file) {
  return FByContent ? ContentKey(file) : BodyKey(*file.Patch);
}

void TDuplicateFinder::Add(const std::string& path, const TDuplicateKey& key) {
  auto index = static_cast<uint32_t>(FPaths.size());
  FPaths.push_back(path);
  auto& files = FFilesByKey[key];
  if (files.empty()) FKeys.push_back(key);
  files.push_back(index);
}

std::vector<std::vector<std::string>> TDuplicateFinder::Groups() const {
  std::vector<std::vector<std::string>> groups;
  // Each key was noted with its first file, so this is the order of the first files.
  for (const TDuplicateKey& key : FKeys) {
    const std::vector<uint32_t>& files = FFilesByKey.at(key);
    if (files.size() < 2) continue;
    std::vector<std::string>& group = groups.emplace_back();
    for (uint32_t index : files) group.push_back(FPaths[index]);
  }
  return groups;
}

}  // namespace ps
