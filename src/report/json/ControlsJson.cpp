#include "report/json/ControlsJson.h"

#include <algorithm>
#include <array>
#include <optional>

#include "format/ChunkTable.h"
#include "format/ParamRefNames.h"
#include "report/controls/ControlNames.h"
#include "report/controls/PatchLabels.h"

namespace ps {
namespace {

// "decoded", and "stop": where reading stopped, null for a chunk read to its end.
void WriteStatus(TJsonWriter& json, const TDecodeStatus& status) {
  json.Member("decoded", status.Decoded);
  if (status.Decoded)
    json.Member("stop", nullptr);
  else
    json.Member("stop", status.StopByte);
}

// The parameter a control names, in the patch: a module or parameter it lacks keeps its numbers
// and is named "not found". Whether it names a module of the patch rather than a setting.
bool WriteTarget(TJsonWriter& json, std::string_view key, const TPatch& patch, const TParamRef& ref,
                 TJsonFragments& fragments) {
  json.Key(key);
  json.StartObject();
  fragments.WriteTargetMembers(json, patch, ref);
  json.EndObject();
  return ref.Area != TParamRef::kSettings;
}

void WriteSettingsSet(TJsonWriter& json, const TPatchSettings::TSet& set, const TPatch& patch,
                      TJsonFragments& fragments) {
  json.StartObject();
  json.Member("moduleIndex", set.ModuleIndex);
  json.Member("name", ResolveParamRef(patch, {TParamRef::kSettings, set.ModuleIndex, 0}).ModuleText);
  json.Member("paramCount", set.ParameterCount);
  json.Key("params");
  json.StartArray();
  for (int i = 0; i < set.ParameterCount; ++i)
    json.Value(ResolveParamRef(patch, {TParamRef::kSettings, set.ModuleIndex, static_cast<uint8_t>(i)}).ParamText);
  json.EndArray();
  json.Key("variations");
  json.StartArray();
  fragments.StartSettingsSet(set.ModuleIndex);
  for (const TPatchSettings::TRecord& record : set.Records) {
    json.StartObject();
    json.Member("variation", record.Variation);
    json.SmallNumbersMember("values", static_cast<int>(record.Values.size()),
                            [&](int i) { return record.Values[static_cast<size_t>(i)]; });
    fragments.WriteSetTexts(json, "texts", record.Values);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// What tells one set from another: its module index, its parameter count and every record.
void SetKey(const TPatchSettings::TSet& set, std::string& key) {
  key.assign({static_cast<char>(set.ModuleIndex), static_cast<char>(set.ParameterCount),
              static_cast<char>(set.Records.size())});
  for (const TPatchSettings::TRecord& record : set.Records) {
    key.push_back(static_cast<char>(record.Variation));
    key.push_back(static_cast<char>(record.Values.size()));
    key.append(record.Values.begin(), record.Values.end());
  }
}

// The settings name nothing in the patch. Many patches share a set, whose text is kept by its values.
void WriteSettings(TJsonWriter& json, const TPatchSettings& chunk, const TPatch& patch, TJsonFragments& fragments) {
  // Most patches have this chunk: its lists keep their room from one patch to the next.
  static thread_local TPatchSettings::TFields fields;
  chunk.DecodeInto(fields);
  json.StartObject();
  WriteStatus(json, fields);
  json.Member("variationCount", fields.VariationCount);
  json.Key("sets");
  json.StartArray();
  std::string key;
  for (const TPatchSettings::TSet& set : fields.Sets) {
    SetKey(set, key);
    json.Written(fragments.Part(key, [&](TJsonWriter& out) { WriteSettingsSet(out, set, patch, fragments); }));
  }
  json.EndArray();
  json.EndObject();
}

// The knobs assigned, each naming a parameter of patchOf(knob); a global knob names its slot too.
// Whether one names a module.
template <typename PatchOf>
bool WriteKnobs(TJsonWriter& json, const TKnobTable& chunk, bool global, PatchOf patchOf, TJsonFragments& fragments) {
  TKnobTable::TFields fields = chunk.Decode();
  bool namesModules = false;
  json.StartObject();
  WriteStatus(json, fields);
  json.Member("knobCount", fields.KnobCount);
  json.Key("assigned");
  json.StartArray();
  for (int k = 0; k < fields.KnobsRead; ++k) {
    const TKnob& knob = *fields.Knob(k);
    if (!knob.Assigned) continue;
    json.StartObject();
    json.Member("knob", k);
    json.Member("label", KnobLabel(k));
    json.Member("flag", knob.Flag);
    if (global) WriteSlotMember(json, knob.Slot);
    namesModules |= WriteTarget(json, "target", patchOf(knob), knob.Target, fragments);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return namesModules;
}

bool WriteControllers(TJsonWriter& json, const TControllerAssignments& chunk, const TPatch& patch,
                      TJsonFragments& fragments) {
  TControllerAssignments::TFields fields = chunk.Decode();
  bool namesModules = false;
  json.StartObject();
  WriteStatus(json, fields);
  json.Key("assigned");
  json.StartArray();
  for (const TControllerAssignment& assignment : fields.Assignments) {
    json.StartObject();
    json.Member("controller", assignment.Controller);
    namesModules |= WriteTarget(json, "target", patch, assignment.Target, fragments);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return namesModules;
}

bool WriteMorphs(TJsonWriter& json, const TUnknown2& chunk, const TPatch& patch, const TPatchLabels& labels,
                 TJsonFragments& fragments) {
  TUnknown2::TFields fields = chunk.Decode();
  bool namesModules = false;
  json.StartObject();
  WriteStatus(json, fields);
  json.Member("morphCount", fields.MorphCount);
  json.Key("groups");
  json.StartArray();
  const TUnknown3::TFields* settingsLabels = labels.OfLocation(TParamRef::kSettings);
  TMorphGroupNames groups = settingsLabels != nullptr ? MorphGroupNames(*settingsLabels) : TMorphGroupNames();
  for (const std::optional<std::string>& group : groups)
    if (group)
      json.Value(*group);
    else
      json.Value(nullptr);
  json.EndArray();
  json.Key("variations");
  json.StartArray();
  // Most variations repeat the assignments of the one before: their text is written once.
  TJsonWriter assignments;
  const TMorphVariation* written = nullptr;
  auto same = [](const TMorphAssignment& x, const TMorphAssignment& y) {
    return x.Target == y.Target && x.Morph == y.Morph && x.Range == y.Range;
  };
  for (const TMorphVariation& variation : fields.Variations) {
    if (written == nullptr || !std::equal(variation.Assignments.begin(), variation.Assignments.end(),
                                          written->Assignments.begin(), written->Assignments.end(), same)) {
      assignments.Clear();
      assignments.StartArray();
      for (const TMorphAssignment& assignment : variation.Assignments) {
        assignments.StartObject();
        namesModules |= WriteTarget(assignments, "target", patch, assignment.Target, fragments);
        assignments.Member("morph", assignment.Morph);
        assignments.Member("range", assignment.Range);
        assignments.EndObject();
      }
      assignments.EndArray();
      written = &variation;
    }
    json.StartObject();
    json.Member("variation", variation.Variation);
    json.WrittenMember("assignments", assignments.Text());
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return namesModules;
}

// The chunk's entries, each named by its area, module and parameter; whether one names a module.
bool WriteLabelEntries(TJsonWriter& json, const TUnknown3::TFields& chunk, const TPatch& patch,
                       TJsonFragments& fragments) {
  bool namesModules = false;
  for (const TLabelModule& module : chunk.Modules)
    for (const TLabelEntry& entry : module.Entries) {
      json.StartObject();
      fragments.WriteTargetMembers(json, patch, {chunk.Area, module.ModuleIndex, entry.Param});
      json.Member("isText", entry.IsText);
      json.Key("labels");
      json.StartArray();
      for (const std::string& label : entry.Labels) json.Value(label);
      json.EndArray();
      json.EndObject();
      namesModules |= chunk.Area != TParamRef::kSettings;
    }
  return namesModules;
}

// The entries of every chunk, in file order. Those of the patch settings (the names of the morph
// groups) name nothing in the patch: their text is kept by the chunk's bytes.
bool WriteLabels(TJsonWriter& json, const TPatchLabels& labels, const TPatch& patch, TJsonFragments& fragments) {
  bool namesModules = false;
  json.StartObject();
  WriteStatus(json, labels.Status());
  json.Key("entries");
  json.StartArray();
  for (size_t i = 0; i < labels.Chunks().size(); ++i) {
    const TUnknown3::TFields& chunk = labels.Chunks()[i];
    if (chunk.Area != TParamRef::kSettings) {
      namesModules |= WriteLabelEntries(json, chunk, patch, fragments);
      continue;
    }
    uint32_t count = 0;
    for (const TLabelModule& module : chunk.Modules) count += static_cast<uint32_t>(module.Entries.size());
    // The chunks of the labels are those of the patch's slots, in their order.
    std::string_view key = fragments.PartKey(patch.Unknown3(static_cast<int>(i)));
    json.WrittenItems(fragments.Part(key, [&](TJsonWriter& out) {
      out.StartArray();
      WriteLabelEntries(out, chunk, patch, fragments);
      out.EndArray();
    }), count);
  }
  json.EndArray();
  json.EndObject();
  return namesModules;
}

void WriteNoteMembers(TJsonWriter& json, const TNoteRecord& note) {
  json.Member("note", note.Note);
  json.Member("attackVelocity", note.AttackVelocity);
  json.Member("releaseVelocity", note.ReleaseVelocity);
}

void WriteCurrentNote(TJsonWriter& json, const TUnknown1& chunk) {
  TUnknown1::TFields fields = chunk.Decode();
  json.StartObject();
  WriteStatus(json, fields);
  WriteNoteMembers(json, fields.Current);
  json.Key("notes");
  json.StartArray();
  for (const TNoteRecord& note : fields.LastNotes) {
    json.StartObject();
    WriteNoteMembers(json, note);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

// The kinds whose fields have members of their own, in the document's order.
constexpr std::array kFieldsMembers = {TChunkKind::PatchSettings,         TChunkKind::KnobAssignments,
                                       TChunkKind::ControllerAssignments, TChunkKind::MorphAssignments,
                                       TChunkKind::ParameterLabels,       TChunkKind::CurrentNote};

}  // namespace

void WriteControlMembers(TJsonWriter& json, const TPatch& patch, TJsonFragments& fragments) {
  // A member that names no module of the patch is the same for the same bytes, and most do not:
  // each is written the first time its bytes come. The labels are read when first needed, by the
  // morphs (the names of their groups) or by their own member.
  std::optional<TPatchLabels> readLabels;
  auto labels = [&]() -> const TPatchLabels& {
    if (!readLabels) readLabels.emplace(patch);
    return *readLabels;
  };
  for (TChunkKind kind : kFieldsMembers) {
    const TChunkRow& row = ChunkRowOf(kind);
    const TPatchChunk* chunk = patch.Slot(row.Slot);
    json.Key(row.FieldsJsonKey);
    if (kind == TChunkKind::ParameterLabels) {
      if (patch.Unknown3(0) == nullptr)
        json.Value(nullptr);
      else
        fragments.WriteKept(json, {patch.Unknown3(0), patch.Unknown3(1), patch.Unknown3(2)},
                            [&](TJsonWriter& out) { return WriteLabels(out, labels(), patch, fragments); });
      continue;
    }
    if (chunk == nullptr) {
      json.Value(nullptr);
      continue;
    }
    switch (kind) {
      case TChunkKind::PatchSettings:
        fragments.WriteKept(json, {chunk}, [&](TJsonWriter& out) {
          WriteSettings(out, static_cast<const TPatchSettings&>(*chunk), patch, fragments);
          return false;
        });
        break;
      case TChunkKind::KnobAssignments:
        fragments.WriteKept(json, {chunk}, [&](TJsonWriter& out) {
          return WriteKnobs(
              out, static_cast<const TKnobAssignments&>(*chunk), false,
              [&](const TKnob&) -> const TPatch& { return patch; }, fragments);
        });
        break;
      case TChunkKind::ControllerAssignments:
        fragments.WriteKept(json, {chunk}, [&](TJsonWriter& out) {
          return WriteControllers(out, static_cast<const TControllerAssignments&>(*chunk), patch, fragments);
        });
        break;
      case TChunkKind::MorphAssignments:
        // The names of the groups come from the labels of the settings.
        fragments.WriteKept(json, {chunk, patch.ParameterLabels(TParamRef::kSettings)}, [&](TJsonWriter& out) {
          return WriteMorphs(out, static_cast<const TUnknown2&>(*chunk), patch, labels(), fragments);
        });
        break;
      case TChunkKind::CurrentNote:
        fragments.WriteKept(json, {chunk}, [&](TJsonWriter& out) {
          WriteCurrentNote(out, static_cast<const TUnknown1&>(*chunk));
          return false;
        });
        break;
      default: break;
    }
  }
}

void WritePerformanceSettingsFields(TJsonWriter& json, const TPerformanceSettings& settings) {
  TPerformanceSettings::TFields fields = settings.Decode();
  WriteStatus(json, fields);
  char selected = TPerformance::SlotName(fields.SelectedSlot);
  json.Member("selectedSlot", std::string_view(&selected, 1));
  json.Member("keyboardRange", fields.KeyboardRange);
  json.Member("masterClock", fields.MasterClock);
  json.Member("masterClockRun", fields.MasterClockRun);
  json.Key("slots");
  json.StartArray();
  for (int s = 0; s < fields.SlotsRead; ++s) {
    const TPerformanceSlot& slot = fields.Slots[static_cast<size_t>(s)];
    json.StartObject();
    WriteSlotMember(json, s);
    json.Member("name", slot.PatchName);
    json.Member("enabled", slot.Enabled);
    json.Member("keyboard", slot.Keyboard);
    json.Member("hold", slot.Hold);
    json.Member("bank", slot.Bank);
    json.Member("patch", slot.Patch);
    json.Member("keyLow", slot.KeyLow);
    json.Member("keyHigh", slot.KeyHigh);
    json.EndObject();
  }
  json.EndArray();
}

void WriteGlobalKnobs(TJsonWriter& json, const TPerformance& performance, TJsonFragments& fragments) {
  WriteKnobs(
      json, *performance.GlobalKnobAssignments, true,
      [&](const TKnob& knob) -> const TPatch& { return *performance.Slots[knob.Slot]; }, fragments);
}

}  // namespace ps
