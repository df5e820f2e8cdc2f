/*
 * Turns the options into one set of conditions, matches every decoded file of a library against
 * it, and writes a line or a JSON document per match. The conditions are read after the knowledge
 * is loaded, because modules, parameters and knobs are looked up in its table. A matcher renders
 * each file into a TFoundFile, whose output the second callback writes while it notes whether
 * anything matched. The exit status is settled after the run, where trouble outweighs a match.
 */
#include "app/FindCommand.h"

#include "app/FileOutput.h"
#include "app/LibraryRun.h"
#include "common/Errors.h"
#include "report/find/FindConditions.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

// Repeatable options add one condition per entry; the others set theirs only when given. An
// EConvertError thrown here ends Run with a message before any file is decoded.
TFindConditions ReadConditions(const TFindOptions& options, const TKnowledgeSnapshot& knowledge) {
  TFindConditions conditions;
  for (const std::string& module : options.Modules) conditions.AddModule(module, knowledge.ModuleTable());
  for (const std::string& param : options.Params) conditions.AddParam(param, knowledge.ModuleTable());
  for (const std::string& text : options.Texts) conditions.AddText(text, knowledge.ModuleTable(), knowledge.DisplayRules());
  if (options.Variation) conditions.SetVariation(*options.Variation);
  for (const std::string& knob : options.Knobs) conditions.AddKnob(knob, knowledge.ModuleTable());
  for (const std::string& controller : options.Controllers) conditions.AddController(controller);
  if (options.Morphed) conditions.SetMorphed();
  if (options.Label) conditions.SetLabel(*options.Label);
  if (options.Arpeggiator) conditions.SetArpeggiator();
  if (options.Tempo) conditions.SetTempo(*options.Tempo);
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
  // The writer is kept from file to file and TFoundFile::Clear does not empty it, so an earlier
  // document would otherwise stay in front of this one.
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

// What one file gives: its line or document when it matched, or its message line.
struct TFoundFile {
  bool Matched = false;
  TJsonWriter Json;
  std::string Line;
  TFileOutput Output;

  // Json and Line may keep old text: only a match reads them, and it rewrites them first. They are
  // members because Output holds just a view of their text, which must last until it is written.
  void Clear() {
    Matched = false;
    Output.Clear();
  }
};

class TFileMatcher {
public:
  // Conditions and options are held by reference and must outlive the matcher; Run keeps both
  // until its library run is over. FMatch is the matcher's own and is used again for each file.
  TFileMatcher(const TFindConditions& conditions, const TFindOptions& options)
      : FConditions(conditions), FOptions(options) {}

  // False for a file that did not load, unless such files are asked for.
  bool Render(const TDecodedFile& file, const TLibraryPlace&, TFoundFile& out) {
    if (!file.Result && !FConditions.WantsDamaged()) {
      out.Output.WriteMessage(ParseFailureMessage(file));
      return false;
    }
    // A file that does not match is no failure: it returns true with nothing in its output.
    if (!FConditions.Match(file, FMatch)) return true;
    out.Matched = true;
    if (FOptions.Format == TReportFormat::Json) {
      WriteMatchJson(out.Json, file, FMatch);
      out.Output.WriteReport(out.Json.Text());
    } else {
      out.Line.assign(file.Path);
      out.Line.push_back(FOptions.NulSeparated ? '\0' : '\n');
      out.Output.WriteReport(out.Line);
    }
    return true;
  }

private:
  const TFindConditions& FConditions;
  const TFindOptions& FOptions;
  TFindMatch FMatch;
};

}  // namespace

int TFindCommand::Run(const TFindOptions& options) {
  // The display rules are asked for only when there are text conditions, as AddText alone takes
  // them.
  if (!LoadLibraryKnowledge(FKnowledge, FSink, {.DisplayRules = !options.Texts.empty()})) return kTroubleStatus;
  TFindConditions conditions;
  try {
    conditions = ReadConditions(options, *FKnowledge.Snapshot());
  } catch (const EConvertError& error) {
    FSink.WriteMessage(std::string("patchscope: ") + error.what() + " (try 'patchscope find --help')");
    return kTroubleStatus;
  }
  bool matched = false;
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink, options.Jobs)
                   .Run<TFoundFile>(
                       options.Paths, {.WithSlots = true}, [&] { return TFileMatcher(conditions, options); },
                       [&](const TFoundFile& file) {
                         file.Output.WriteTo(FSink);
                         // Gathered with |= so that a later file without a match does not undo an
                         // earlier one.
                         matched |= file.Matched;
                       });
  // A file that did not load, an unreadable folder, a path without files, a write that failed.
  if (status != 0) return kTroubleStatus;
  // One match beside one file that failed has already returned 2 above; 0 and 1 are left for runs
  // without trouble.
  return matched ? 0 : 1;
}

}  // namespace ps
