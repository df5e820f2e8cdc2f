#include "app/DiffCommand.h"

#include "app/FileMessages.h"
#include "app/LibraryRun.h"
#include "format/Performance.h"
#include "report/diff/PatchDiff.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

std::string Heading(const TDiffChange& change) {
  if (change.Slot < 0) return "[" + change.Section + "]";
  return std::string("[slot ") + TPerformance::SlotName(change.Slot) + " " + change.Section + "]";
}

void WriteText(const std::vector<TDiffChange>& changes, const TDiffOptions& options, TMessageSink& sink) {
  if (changes.empty()) return;
  std::string text = "--- " + options.First + "\n+++ " + options.Second + "\n";
  std::string heading;
  for (const TDiffChange& change : changes) {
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

void WriteJson(const std::vector<TDiffChange>& changes, const TDiffOptions& options, TMessageSink& sink) {
  TJsonWriter json;
  json.StartObject();
  json.Member("schemaVersion", kJsonSchemaVersion);
  for (const auto& [key, path] : {std::pair{"a", &options.First}, std::pair{"b", &options.Second}}) {
    json.Key(key);
    json.StartObject();
    WritePathMembers(json, *path);
    json.EndObject();
  }
  json.Member("same", changes.empty());
  json.Key("changes");
  json.StartArray();
  for (const TDiffChange& change : changes) {
    json.StartObject();
    WriteSlotMember(json, change.Slot);
    json.Member("section", change.Section);
    json.Member("sign", std::string_view(&change.Sign, 1));
    json.Member("kind", change.Kind);
    json.Member("text", change.Text);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.EndLine();
  sink.WriteReport(json.Text());
}

}  // namespace

int TDiffCommand::Run(const TDiffOptions& options) {
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return kTroubleStatus;
  TPatch first, second;
  TFileDecoder firstDecoder(first, FKnowledge.ModuleTable()), secondDecoder(second, FKnowledge.ModuleTable());
  const TDecodedFile& a = firstDecoder.Decode({options.First}, true);
  const TDecodedFile& b = secondDecoder.Decode({options.Second}, true);
  bool trouble = false;
  for (const TDecodedFile* file : {&a, &b})
    if (!file->Result) {
      FSink.WriteMessage(ParseFailureMessage(*file));
      trouble = true;
    }
  if (trouble) return kTroubleStatus;
  std::vector<TDiffChange> changes = TPatchDiff(FKnowledge.ParamTable()).Compare(a, b);
  if (options.Format == TReportFormat::Json)
    WriteJson(changes, options, FSink);
  else
    WriteText(changes, options, FSink);
  return changes.empty() ? 0 : 1;
}

}  // namespace ps
