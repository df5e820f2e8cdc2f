#include "app/FindCommand.h"

#include "app/LibraryRun.h"
#include "common/Errors.h"
#include "report/find/FindConditions.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

TFindConditions ReadConditions(const TFindOptions& options, const TModuleKnowledgeTable* knowledge) {
  TFindConditions conditions;
  for (const std::string& module : options.Modules) conditions.AddModule(module, knowledge);
  if (options.ModuleCount) conditions.SetModuleCount(*options.ModuleCount);
  if (options.MinModules) conditions.SetMinModules(*options.MinModules);
  if (options.MaxModules) conditions.SetMaxModules(*options.MaxModules);
  if (options.Category) conditions.SetCategory(*options.Category);
  if (options.Voices) conditions.SetVoices(*options.Voices);
  if (options.MonoPoly) conditions.SetMonoPoly(*options.MonoPoly);
  if (options.CableColour) conditions.SetCableColour(*options.CableColour);
  if (options.Name) conditions.SetName(*options.Name);
  if (options.Notes) conditions.SetNotes(*options.Notes);
  if (options.Version) conditions.SetVersion(*options.Version);
  if (options.Performance) conditions.SetPerformance(*options.Performance);
  if (options.Damaged) conditions.SetDamaged();
  if (options.Stopped) conditions.SetStopped();
  return conditions;
}

void WriteMatchJson(TJsonWriter& json, const TDecodedFile& file, const TFindMatch& match) {
  json.Clear();
  json.StartObject();
  json.Member("schemaVersion", kJsonSchemaVersion);
  WritePathMembers(json, file.Path);
  WriteSlotMember(json, match.Slot);
  json.Key("why");
  json.StartArray();
  for (const std::string& reason : match.Reasons) json.Value(reason);
  json.EndArray();
  json.EndObject();
  json.EndLine();
}

}  // namespace

int TFindCommand::Run(const TFindOptions& options) {
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 2;
  TFindConditions conditions;
  try {
    conditions = ReadConditions(options, FKnowledge.ModuleTable());
  } catch (const EConvertError& error) {
    FSink.WriteMessage(std::string("patchscope: ") + error.what() + " (try 'patchscope find --help')");
    return 2;
  }
  bool matched = false, trouble = false;
  TJsonWriter json;
  TFindMatch match;
  std::string line;
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink).Run(options.Paths, true, [&](const TDecodedFile& file, std::string_view) {
    if (!file.Result && !conditions.WantsDamaged()) {
      TLibraryRun::WriteFileMessage(FSink, file.Path, "Could not parse patch: " + file.Result.Reason);
      trouble = true;
      return true;
    }
    if (!conditions.Match(file, match)) return true;
    matched = true;
    if (options.Format == TReportFormat::Json) {
      WriteMatchJson(json, file, match);
      FSink.WriteReport(json.Text());
    } else {
      line.assign(file.Path);
      line.push_back(options.NulSeparated ? '\0' : '\n');
      FSink.WriteReport(line);
    }
    return true;
  });
  // The run's own failures: an unreadable folder, a path without files, a write that failed.
  if (status != 0 || trouble) return 2;
  return matched ? 0 : 1;
}

}  // namespace ps
