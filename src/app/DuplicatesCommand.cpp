/*
 * Gives every file of a library that loads a key and reports the groups of paths the finder forms
 * from those keys. A keyer renders each decoded file into a TKeyedFile; the second callback then
 * writes that file's held-back output and adds it to the finder if it loaded. The groups are asked
 * for once the run has returned, so they cover the whole library and the report comes after the
 * message lines of the files.
 */
#include "app/DuplicatesCommand.h"

#include "app/FileOutput.h"
#include "app/LibraryRun.h"
#include "report/duplicates/DuplicateFinder.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

// What one file gives: its key, or its message line.
struct TKeyedFile {
  TDuplicateKey Key{};
  bool Loaded = false;
  std::string Path;
  TFileOutput Output;

  // Only the output needs clearing: Render sets Loaded and Path anew for every file, and Key is
  // read only when Loaded is true.
  void Clear() { Output.Clear(); }
};

class TFileKeyer {
public:
  explicit TFileKeyer(bool byContent) : FKeys(byContent) {}

  bool Render(const TDecodedFile& file, const TLibraryPlace&, TKeyedFile& out) {
    out.Loaded = static_cast<bool>(file.Result);
    out.Path = file.Path;
    if (!out.Loaded) {
      out.Output.WriteMessage(ParseFailureMessage(file));
      return false;
    }
    out.Key = FKeys.Of(file);
    return true;
  }

private:
  TDuplicateKeys FKeys;
};

}  // namespace

int TDuplicatesCommand::Run(const TDuplicatesOptions& options) {
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 1;
  TDuplicateFinder finder;
  // The bytes need no slots; the content of a performance is that of its slots.
  int status = TLibraryRun(FKnowledge.ModuleTable(), FSink, options.Jobs)
                   .Run<TKeyedFile>(
                       options.Paths, {.WithSlots = options.ByContent}, [&] { return TFileKeyer(options.ByContent); },
                       [&](const TKeyedFile& file) {
                         file.Output.WriteTo(FSink);
                         if (file.Loaded) finder.Add(file.Path, file.Key);
                       });
  std::vector<std::vector<std::string>> groups = finder.Groups();
  if (options.Format == TReportFormat::Json) {
    TJsonWriter json;
    json.StartObject();
    json.Member("schemaVersion", kJsonSchemaVersion);
    json.Member("byContent", options.ByContent);
    json.Member("files", finder.Files());
    int duplicates = 0;
    // One file of each group counts as the original, so groups of 3 and 2 paths give 2 + 1 = 3
    // duplicates.
    for (const auto& group : groups) duplicates += static_cast<int>(group.size()) - 1;
    json.Member("duplicateFiles", duplicates);
    json.Key("groups");
    json.StartArray();
    for (const auto& group : groups) {
      json.StartArray();
      for (const std::string& path : group) {
        json.StartObject();
        WritePathMembers(json, path);
        json.EndObject();
      }
      json.EndArray();
    }
    json.EndArray();
    json.EndObject();
    json.EndLine();
    FSink.WriteReport(json.Text());
  } else {
    std::string text;
    for (const auto& group : groups) {
      // The blank line goes in front of every group but the first, so none trails the last;
      // without groups the report is an empty text.
      if (!text.empty()) text.push_back('\n');
      for (const std::string& path : group) text += path + "\n";
    }
    FSink.WriteReport(text);
  }
  // The status is that of the run alone; finding duplicates does not change it.
  return status;
}

}  // namespace ps
