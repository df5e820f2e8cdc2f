/*
 * Compares two files as decoded patches and reports the differences as text or as one JSON
 * document. Run loads the knowledge, decodes both files, stops if either failed, and passes both
 * results to the comparison. The resulting list of changes feeds one of the two writers and also
 * decides the exit status.
 */
#include "app/DiffCommand.h"

#include <optional>
#include <tuple>

#include "app/FileMessages.h"
#include "app/LibraryRun.h"
#include "format/FileDecoder.h"
#include "format/Performance.h"
#include "report/diff/PatchDiff.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

// Slot 0 is a real slot; only a negative number means that the change belongs to no slot and gives
// the plain form.
std::string Heading(const TDiffChange& change) {
  if (change.Slot < 0) return "[" + change.Section + "]";
  return std::string("[slot ") + TPerformance::SlotName(change.Slot) + " " + change.Section + "]";
}

// Where the decoding of a file stopped, "B: slot C: decoding stopped at ...", or nothing.
std::string StopLine(const char* side, const TDecodedFile& file) {
  std::string note = StopNote(file);
  return note.empty() ? note : std::string(side) + ": " + note;
}

void WriteText(const std::vector<TDiffChange>& changes, const TDiffOptions& options, const TDecodedFile& a,
               const TDecodedFile& b, TMessageSink& sink) {
  // Without changes the text output stays empty, even when the decoding of a file stopped early;
  // the JSON document is written in either case.
  if (changes.empty()) return;
  std::string text = "--- " + options.First + "\n+++ " + options.Second + "\n";
  for (const std::string& stop : {StopLine("A", a), StopLine("B", b)})
    if (!stop.empty()) text += stop + "\n";
  std::string heading;
  for (const TDiffChange& change : changes) {
    // A heading is written only when it differs from the one before. Changes in VA, VA, FX give
    // two headings, while VA, FX, VA would give three, so the order of the changes matters.
    if (std::string next = Heading(change); next != heading) {
      heading = next;
      text += heading + "\n";
    }
    text.push_back(change.Sign);
    text.push_back(' ');
    text += change.Text;
    text.push_back('\n');
  }
  sink.WriteReport(text);
}

// An int member, null where it does not apply.
void WriteOptional(TJsonWriter& json, std::string_view key, std::optional<int> value) {
  if (value)
    json.Member(key, *value);
  else
    json.Member(key, nullptr);
}

// Indexes use a negative number for "does not apply": -1 becomes null in the JSON, while 0 is a
// valid index and stays 0.
std::optional<int> Given(int value) { return value >= 0 ? std::optional<int>(value) : std::nullopt; }

void WriteJson(const std::vector<TDiffChange>& changes, const TDiffOptions& options, const TDecodedFile& a,
               const TDecodedFile& b, TMessageSink& sink) {
  TJsonWriter json;
  json.StartObject();
  json.Member("schemaVersion", kJsonSchemaVersion);
  // The tuples hold pointers, so neither the paths nor the decoded files are copied for the loop.
  for (const auto& [key, path, file] : {std::tuple{"a", &options.First, &a}, std::tuple{"b", &options.Second, &b}}) {
    json.Key(key);
    json.StartObject();
    WritePathMembers(json, *path);
    if (std::string note = StopNote(*file); !note.empty())
      json.Member("decodingStopped", note);
    else
      json.Member("decodingStopped", nullptr);
    json.EndObject();
  }
  json.Member("same", changes.empty());
  json.Key("changes");
  json.StartArray();
  for (const TDiffChange& change : changes) {
    json.StartObject();
    WriteSlotMember(json, change.Slot);
    json.Member("section", change.Section);
    // The sign is a single character without a terminating zero, so the view needs its length of
    // 1.
    json.Member("sign", std::string_view(&change.Sign, 1));
    json.Member("kind", change.Kind);
    json.Member("text", change.Text);
    WriteOptional(json, "moduleIndex", Given(change.ModuleIndex));
    WriteOptional(json, "param", Given(change.Param));
    if (change.ParamName.empty())
      json.Member("paramName", nullptr);
    else
      json.Member("paramName", change.ParamName);
    WriteOptional(json, "variation", Given(change.Variation));
    // The two values skip Given, since a negative value here would otherwise turn into null.
    WriteOptional(json, "old", change.Old);
    WriteOptional(json, "new", change.New);
    if (change.Area.empty())
      json.Member("area", nullptr);
    else
      json.Member("area", change.Area);
    WriteOptional(json, "control", Given(change.Control));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndLine();
  sink.WriteReport(json.Text());
}

}  // namespace

int TDiffCommand::Run(const TDiffOptions& options) {
  // The display rules are asked for because the comparison below takes them from the snapshot.
  if (!LoadLibraryKnowledge(FKnowledge, FSink, {.DisplayRules = true})) return kTroubleStatus;
  // Each file has a patch and a decoder of its own, because the comparison needs both results at
  // once and a shared patch could hold only the later file.
  TPatch first, second;
  TFileDecoder firstDecoder(first, FKnowledge.ModuleTable()), secondDecoder(second, FKnowledge.ModuleTable());
  const TDecodedFile& a = firstDecoder.Decode({options.First}, true);
  const TDecodedFile& b = secondDecoder.Decode({options.Second}, true);
  bool trouble = false;
  // Both files are checked before giving up, so two bad files give two messages in one run.
  for (const TDecodedFile* file : {&a, &b})
    if (!file->Result) {
      FSink.WriteMessage(ParseFailureMessage(*file));
      trouble = true;
    }
  if (trouble) return kTroubleStatus;
  std::vector<TDiffChange> changes = TPatchDiff(FKnowledge.Snapshot()->DisplayRules(), options.All).Compare(a, b);
  if (options.Format == TReportFormat::Json)
    WriteJson(changes, options, a, b, FSink);
  else
    WriteText(changes, options, a, b, FSink);
  // Status 1 is an ordinary result here, which is why failures return 2 instead.
  return changes.empty() ? 0 : 1;
}

}  // namespace ps
