/*
 * Reduces a decoded file to a record of counts and texts, merges such records into running totals,
 * and prints the totals as indented text or JSON. Filling a record does not touch the totals, so
 * it can happen apart from the merge; the Add that takes a decoded file does both in a row. The
 * two writers read the same members and get the ranking of module types from TypesByUse, which
 * computes it anew on each call. Nothing here locks, so calls that merge into one summary have to
 * come one at a time.
 */
#include "report/stats/LibraryStats.h"

#include <algorithm>

#include "common/Errors.h"
#include "text/NameTables.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "format/ModuleClassTable.h"

namespace ps {
namespace {

// For the text report, which needs a label even without a name: 1 gives "performance", 5 gives
// "patch type 5".
std::string PatchTypeText(int patchType) {
  const std::string* name = FindPatchTypeName(patchType);
  return name != nullptr ? *name : Format("patch type %d", patchType);
}

// The name of a patch type byte; null for a byte without a name.
void WritePatchTypeName(TJsonWriter& json, int patchType) {
  if (const std::string* name = FindPatchTypeName(patchType))
    json.Value(*name);
  else
    json.Value(nullptr);
}

}  // namespace

// Count relies on this reset when a record is reused: it returns early for a failed file and sets
// Stop and StopNote under a condition, so values of the previous file would otherwise remain.
void TFileStats::Clear() {
  Path.clear();
  Loaded = false;
  Status = TLoadStatus::Loaded;
  Reason.clear();
  PatchType = 0;
  Stop.reset();
  StopNote.clear();
  LayoutNote.clear();
  Modules.clear();
}

void TFileStats::Count(const TDecodedFile& file) {
  Clear();
  Path = file.Path;
  Loaded = static_cast<bool>(file.Result);
  // A failed file ends here, before file.Patch is dereferenced; its patch type stays 0 and its
  // Modules stay empty.
  if (!Loaded) {
    Status = file.Result.Status;
    Reason = file.Result.Reason;
    return;
  }
  PatchType = file.Patch->PatchType;
  int slot;
  if (const TDecodeEnd& end = EffectiveEnd(file, slot); !end.Complete()) {
    Stop = end.Stop;
    // The ps:: is needed because inside this method plain StopNote means the string member, not
    // the function.
    StopNote = ps::StopNote(file);
  }
  LayoutNote = file.Result.LayoutNote;

  // One counter per type id, zeroed by the braces. Walking them by index afterwards gives Modules
  // in ascending id order without a sort.
  std::array<int, 256> modules{};
  auto countModules = [&](const TPatch& patch) {
    for (int location : kAreasInReportOrder) {
      for (const auto& module : patch.Area(location).Modules())
        // A module whose type has no knowledge holds nothing that was read.
        if (module && module->HasKnowledge()) ++modules[module->GetTypeId()];
    }
  };
  // Either the slots or file.Patch are counted, not both.
  if (file.Performance != nullptr)
    for (const auto& slotPatch : file.Performance->Slots) countModules(*slotPatch);
  else
    countModules(*file.Patch);
  // The index is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int type = 0; type < 256; ++type)
    if (modules[type] > 0) Modules.emplace_back(static_cast<uint8_t>(type), modules[type]);
}

void TLibraryStats::Add(const TDecodedFile& file) {
  TFileStats stats;
  stats.Count(file);
  Add(stats);
}

void TLibraryStats::Add(const TFileStats& file) {
  // Counted before the test for failure, so FFileCount is the loaded files in FByPatchType plus
  // FailedCount().
  ++FFileCount;
  if (!file.Loaded) {
    FFailures.push_back({file.Path, file.Reason});
    // The map creates a zero entry at the first failure of a kind, so it holds just the kinds that
    // occurred.
    ++FFailuresByKind[FailureOf(file.Status)];
    return;
  }
  ++FByPatchType[file.PatchType];
  if (file.Stop) {
    ++FStoppedEarly[*file.Stop];
    FStoppedFiles.push_back({file.Path, file.StopNote});
  }
  if (!file.LayoutNote.empty()) FLayoutNotes.push_back({file.Path, file.LayoutNote});
  // A file that uses a type in three modules adds 3 to Modules but 1 to Files. This needs a type
  // to appear once per record, as Count leaves it.
  for (auto [type, modules] : file.Modules) {
    FTypes[type].Modules += modules;
    ++FTypes[type].Files;
  }
}

std::vector<TLibraryStats::TTypeUse> TLibraryStats::TypesByUse() const {
  std::vector<TTypeUse> types;
  for (int type = 0; type < 256; ++type) {
    if (FTypes[type].Modules == 0) continue;
    // Add leaves TypeId at 0 in the stored entries; the index is the id and is put into the copy.
    TTypeUse use = FTypes[type];
    use.TypeId = type;
    types.push_back(use);
  }
  // Type ids differ, so no two entries compare equal and the order is fixed although std::sort is
  // not stable. A type in 5 files with 9 modules comes before one in 5 files with 7, and both
  // before one in 4 files with 100.
  std::sort(types.begin(), types.end(), [](const TTypeUse& a, const TTypeUse& b) {
    if (a.Files != b.Files) return a.Files > b.Files;
    if (a.Modules != b.Modules) return a.Modules > b.Modules;
    return a.TypeId < b.TypeId;
  });
  return types;
}

std::string TLibraryStats::TypeShortName(int typeId) const {
  // A missing table and an id the table does not know both end in the placeholder text.
  const TModuleKnowledge* knowledge = FKnowledgeTable ? FKnowledgeTable->FindByModuleType(typeId) : nullptr;
  return knowledge != nullptr ? knowledge->ShortName : "<no knowledge>";
}

void TLibraryStats::WriteText(TStrings& lines) const {
  auto count = [&](int level, const std::string& label, int64_t value) {
    // The label gives up the two blanks each level adds, so numbers line up across levels: level 1
    // has 2 blanks and 30 characters, level 0 has 32. A longer label is not cut and pushes its
    // number right.
    AddIndented(lines, level, "%s %8d", PadRight(label, 32 - 2 * level), value);
  };
  count(0, "Files", FFileCount);
  for (const auto& [patchType, files] : FByPatchType) count(1, PatchTypeText(patchType), files);
  count(1, "failed", FailedCount());

  // Empty sections are left out of the text, while the JSON writes its keys even when there is
  // nothing under them.
  if (!FFailures.empty()) {
    lines.push_back("Failed files by reason");
    for (const auto& [failure, files] : FFailuresByKind) count(1, LoadFailureText(failure), files);
    lines.push_back("Failed files");
    for (const TFileNote& failure : FFailures) AddIndented(lines, 1, "%s: %s", failure.File, failure.Text);
  }
  if (!FStoppedEarly.empty()) {
    lines.push_back("Decoding stopped before the CRC");
    for (const auto& [stop, files] : FStoppedEarly) count(1, DecodeStopText(stop), files);
    lines.push_back("Files whose decoding stopped");
    for (const TFileNote& note : FStoppedFiles) AddIndented(lines, 1, "%s: %s", note.File, note.Text);
  }
  if (!FLayoutNotes.empty()) {
    lines.push_back("Not in the layout of a performance");
    for (const TFileNote& note : FLayoutNotes) AddIndented(lines, 1, "%s: %s", note.File, note.Text);
  }

  std::vector<TTypeUse> types = TypesByUse();
  count(0, "Module types in use", static_cast<int64_t>(types.size()));
  AddIndented(lines, 1, "%6s  %-16s %-16s %8s %8s", "TypeId", "ShortName", "Class", "Files", "Modules");
  // The class is shown without its first character; substr(1) throws on an empty name, so
  // ModuleClassName has to give at least one character.
  for (const TTypeUse& use : types)
    AddIndented(lines, 1, "%6d  %-16s %-16s %8d %8d", use.TypeId, TypeShortName(use.TypeId),
                                 ModuleClassName(static_cast<uint8_t>(use.TypeId)).substr(1), use.Files,
                                 use.Modules);
}

void TLibraryStats::WriteJson(TJsonWriter& json) const {
  // The three lists of files share one shape and differ in the key of the text, "reason" or
  // "note".
  auto fileNotes = [&](std::string_view key, const std::vector<TFileNote>& notes, std::string_view textKey) {
    json.Key(key);
    json.StartArray();
    for (const TFileNote& note : notes) {
      json.StartObject();
      WritePathMembers(json, note.File);
      json.Member(textKey, note.Text);
      json.EndObject();
    }
    json.EndArray();
  };
  json.StartObject();
  json.Member("schemaVersion", kJsonSchemaVersion);
  json.Member("files", FFileCount);
  json.Key("byPatchType");
  json.StartArray();
  // An object per patch type keeps the byte as a number, so types without a name stay distinct
  // although their name is null.
  for (const auto& [patchType, files] : FByPatchType) {
    json.StartObject();
    json.Member("patchType", patchType);
    json.Key("name");
    WritePatchTypeName(json, patchType);
    json.Member("files", files);
    json.EndObject();
  }
  json.EndArray();
  json.Member("failed", FailedCount());
  json.Key("failuresByReason");
  json.StartObject();
  // The map runs in the order of the enumeration, so the order of the members does not depend on
  // which file failed first.
  for (const auto& [failure, files] : FFailuresByKind) json.Member(LoadFailureName(failure), files);
  json.EndObject();
  fileNotes("failures", FFailures, "reason");
  json.Key("stoppedEarly");
  json.StartObject();
  for (const auto& [stop, files] : FStoppedEarly) json.Member(DecodeStopName(stop), files);
  json.EndObject();
  fileNotes("stoppedFiles", FStoppedFiles, "note");
  fileNotes("layoutNotes", FLayoutNotes, "note");
  json.Key("moduleTypes");
  json.StartArray();
  for (const TTypeUse& use : TypesByUse()) {
    json.StartObject();
    json.Member("typeId", use.TypeId);
    json.Member("shortName", TypeShortName(use.TypeId));
    json.Member("class", ModuleClassName(static_cast<uint8_t>(use.TypeId)).substr(1));
    json.Member("files", use.Files);
    json.Member("modules", use.Modules);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace ps
