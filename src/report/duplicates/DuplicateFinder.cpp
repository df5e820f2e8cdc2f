#include "report/duplicates/DuplicateFinder.h"

#include <xxhash.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>
#include <tuple>

#include "format/ChunkTable.h"
#include "format/DescriptionFields.h"
#include "format/FileDecoder.h"
#include "report/controls/PatchLabels.h"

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

// The fields whose meaning is known.
void PutDescription(std::string& content, const TPatchDescription& d) {
  for (const TDescriptionField& field : DescriptionFields())
    if (field.Decoded)
      for (int i = 0; i < field.Count; ++i) Put(content, field.Get(d, i));
}

// Every record of a chunk by module index, whatever their order (those of one index in file order).
template <typename TRecord>
std::vector<const TRecord*> ByModuleIndex(std::span<const std::unique_ptr<TRecord>> records) {
  std::vector<const TRecord*> sorted;
  for (const auto& record : records)
    if (record) sorted.push_back(record.get());
  std::stable_sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return a->ModuleIndex < b->ModuleIndex; });
  return sorted;
}

// The chunks of an area, each of which puts nothing where the chunk is absent.
// The modules with their own names.
void PutModules(std::string& content, const TPatchArea& area) {
  if (area.ModuleList() == nullptr) return;
  std::vector<const TModule*> modules = ByModuleIndex(area.Modules());
  Put(content, static_cast<uint32_t>(modules.size()));
  for (const TModule* module : modules) {
    for (int value : {int(module->ModuleIndex), int(module->GetTypeId()), int(module->Col), int(module->Row),
                      int(module->Color), module->GetModeValueCount()})
      Put(content, value);
    for (uint8_t mode : module->ModeValues()) Put(content, mode);
    PutText(content, module->GetName());
  }
}

// The cables by their ends, whatever their order.
void PutCables(std::string& content, const TPatchArea& area) {
  if (area.CableList() == nullptr) return;
  std::vector<std::tuple<int, int, int, int, int, int>> cables;
  for (const auto& c : area.Cables())
    if (c) cables.emplace_back(c->CableType, c->ModuleFrom, c->ConnectorFrom, c->ModuleTo, c->ConnectorTo, c->Color);
  std::sort(cables.begin(), cables.end());
  Put(content, static_cast<uint32_t>(cables.size()));
  for (const auto& cable : cables) Put(content, cable);
}

void PutValues(std::string& content, const TPatchArea& area) {
  if (area.Parameters() == nullptr) return;
  std::vector<const TParamSet*> sets = ByModuleIndex(area.Sets());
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

// The fields of a small chunk are content as far as they were read, with whether it was read whole.
void PutStatus(std::string& content, const TDecodeStatus& status) { Put(content, status.Decoded); }

void PutRef(std::string& content, const TParamRef& ref) {
  for (int field : {int(ref.Area), int(ref.ModuleIndex), int(ref.Param)}) Put(content, field);
}

// The values of the settings modules, set by set in module index order, variation by variation.
void PutSettings(std::string& content, const TPatchSettings& chunk) {
  TPatchSettings::TFields fields = chunk.Decode();
  PutStatus(content, fields);
  std::vector<const TPatchSettings::TSet*> sets;
  for (const TPatchSettings::TSet& set : fields.Sets) sets.push_back(&set);
  std::stable_sort(sets.begin(), sets.end(), [](auto a, auto b) { return a->ModuleIndex < b->ModuleIndex; });
  Put(content, static_cast<uint32_t>(sets.size()));
  for (const TPatchSettings::TSet* set : sets) {
    Put(content, set->ModuleIndex);
    Put(content, static_cast<uint32_t>(set->Records.size()));
    for (const TPatchSettings::TRecord& record : set->Records) {
      Put(content, record.Variation);
      PutText(content, std::string_view(reinterpret_cast<const char*>(record.Values.data()), record.Values.size()));
    }
  }
}

// Each knob assigned: its index, the parameter it turns, its flag and (a global knob) its slot.
void PutKnobs(std::string& content, const TKnobTable& chunk) {
  TKnobTable::TFields fields = chunk.Decode();
  PutStatus(content, fields);
  for (int k = 0; k < fields.KnobsRead; ++k) {
    const TKnob& knob = *fields.Knob(k);
    if (!knob.Assigned) continue;
    Put(content, k);
    PutRef(content, knob.Target);
    Put(content, knob.Flag);
    Put(content, knob.Slot);
  }
  Put(content, -1);
}

// The assignments whatever their order.
void PutControllers(std::string& content, const TControllerAssignments& chunk) {
  TControllerAssignments::TFields fields = chunk.Decode();
  PutStatus(content, fields);
  std::vector<std::tuple<int, int, int, int>> assignments;
  for (const TControllerAssignment& a : fields.Assignments)
    assignments.emplace_back(a.Controller, a.Target.Area, a.Target.ModuleIndex, a.Target.Param);
  std::sort(assignments.begin(), assignments.end());
  Put(content, static_cast<uint32_t>(assignments.size()));
  for (const auto& assignment : assignments) Put(content, assignment);
}

// Variation by variation, the assignments whatever their order.
void PutMorphs(std::string& content, const TUnknown2& chunk) {
  TUnknown2::TFields fields = chunk.Decode();
  PutStatus(content, fields);
  Put(content, fields.MorphCount);
  Put(content, static_cast<uint32_t>(fields.Variations.size()));
  std::vector<std::tuple<int, int, int, int, int>> assignments;
  for (const TMorphVariation& variation : fields.Variations) {
    assignments.clear();
    for (const TMorphAssignment& a : variation.Assignments)
      assignments.emplace_back(a.Target.Area, a.Target.ModuleIndex, a.Target.Param, a.Morph, a.Range);
    std::sort(assignments.begin(), assignments.end());
    Put(content, variation.Variation);
    Put(content, static_cast<uint32_t>(assignments.size()));
    for (const auto& assignment : assignments) Put(content, assignment);
  }
}

// Every label entry by the parameter it names, whatever the order of the chunks and entries.
void PutLabels(std::string& content, const TPatch& patch) {
  TPatchLabels labels(patch);
  PutStatus(content, labels.Status());
  std::vector<std::pair<std::tuple<int, int, int>, const TLabelEntry*>> entries;
  for (const TUnknown3::TFields& chunk : labels.Chunks())
    for (const TLabelModule& module : chunk.Modules)
      for (const TLabelEntry& entry : module.Entries) entries.push_back({{chunk.Area, module.ModuleIndex, entry.Param}, &entry});
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Put(content, static_cast<uint32_t>(entries.size()));
  for (const auto& [where, entry] : entries) {
    Put(content, where);
    Put(content, entry->IsText);
    Put(content, static_cast<uint32_t>(entry->Labels.size()));
    for (const std::string& label : entry->Labels) PutText(content, label);
  }
}

// Every chunk of the patch that holds content, by the chunk table: the notes and the current note
// are not content.
void PutPatch(std::string& content, const TPatch& patch, TChunkContents& chunks) {
  for (const TChunkRow& row : ChunkTable()) {
    const TPatchChunk* chunk = patch.Slot(row.Slot);
    const TPatchArea area = patch.Area(row.Location);
    // Whether the chunk is there, for the kinds that put nothing of an absent chunk.
    auto present = [&] {
      Put(content, chunk != nullptr);
      return chunk != nullptr;
    };
    switch (row.Kind) {
      case TChunkKind::PatchDescription:
        if (present()) PutDescription(content, static_cast<const TPatchDescription&>(*chunk));
        break;
      case TChunkKind::ModuleList: PutModules(content, area); break;
      case TChunkKind::CableList: PutCables(content, area); break;
      case TChunkKind::ModuleParameters: PutValues(content, area); break;
      case TChunkKind::PatchSettings:
        if (present())
          chunks.Append(content, {chunk}, [&](std::string& out) { PutSettings(out, static_cast<const TPatchSettings&>(*chunk)); });
        break;
      case TChunkKind::KnobAssignments:
        if (present())
          chunks.Append(content, {chunk}, [&](std::string& out) { PutKnobs(out, static_cast<const TKnobAssignments&>(*chunk)); });
        break;
      case TChunkKind::ControllerAssignments:
        if (present())
          chunks.Append(content, {chunk}, [&](std::string& out) {
            PutControllers(out, static_cast<const TControllerAssignments&>(*chunk));
          });
        break;
      case TChunkKind::MorphAssignments:
        if (present())
          chunks.Append(content, {chunk}, [&](std::string& out) { PutMorphs(out, static_cast<const TUnknown2&>(*chunk)); });
        break;
      case TChunkKind::ParameterLabels:
        chunks.Append(content, {patch.Unknown3(0), patch.Unknown3(1), patch.Unknown3(2)},
                      [&](std::string& out) { PutLabels(out, patch); });
        break;
      // The names are part of each module's content.
      case TChunkKind::ModuleNames:
      case TChunkKind::TextPad:
      case TChunkKind::CurrentNote: break;
    }
  }
}

// What a performance holds beyond its slots: the slots' names, keys and clock (not which slot is
// selected), and the global knobs.
void PutPerformance(std::string& content, const TPerformance& performance) {
  TPerformanceSettings::TFields settings = performance.Settings->Decode();
  PutStatus(content, settings);
  for (int value : {int(settings.KeyboardRange), int(settings.MasterClock), int(settings.MasterClockRun), settings.SlotsRead})
    Put(content, value);
  for (int s = 0; s < settings.SlotsRead; ++s) {
    const TPerformanceSlot& slot = settings.Slots[static_cast<size_t>(s)];
    PutText(content, slot.PatchName);
    for (int value : {int(slot.Enabled), int(slot.Keyboard), int(slot.Hold), int(slot.Bank), int(slot.Patch),
                      int(slot.KeyLow), int(slot.KeyHigh)})
      Put(content, value);
  }
  PutKnobs(content, *performance.GlobalKnobAssignments);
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
  if (file.Performance != nullptr) {
    for (const auto& slot : file.Performance->Slots) PutPatch(FContent, *slot, FChunkContents);
    PutPerformance(FContent, *file.Performance);
  } else
    PutPatch(FContent, *file.Patch, FChunkContents);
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
