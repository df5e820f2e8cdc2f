#include "app/DumpCommand.h"

#include <exception>
#include <filesystem>

#include "app/FileOutput.h"
#include "app/LibraryRun.h"
#include "report/json/JsonReport.h"

namespace ps {
namespace {

// One file as text without slots is the info dump of the window; everything else goes by library.
bool IsInfoDump(const TDumpOptions& options) {
  std::error_code error;
  return options.Paths.size() == 1 && options.Format == TReportFormat::Text && !options.Slots &&
         !std::filesystem::is_directory(options.Paths.front(), error);
}

// Where the decoding of the file as a patch stopped, for a note; nothing for a performance, whose
// report as a patch ends at its settings chunk as it should.
std::string PatchStopNote(const TDecodedFile& file) {
  const TDecodeEnd& end = file.Result.End;
  bool settingsFirst = end.Stop == TDecodeStop::UnknownChunk && end.ChunkIndex == 0 &&
                       end.Chunk.Type == TPerformance::kSettingsType;
  return end.Complete() || settingsFirst ? std::string() : end.Note();
}

// Where the decoding of the report's parts stopped: the slots of a performance decoded by them,
// else the file as a patch.
std::string DumpStopNote(const TDecodedFile& file) {
  return file.Performance != nullptr ? StopNote(file) : PatchStopNote(file);
}

// The room the report buffers of all files under way keep for the next files, shared out among
// them: one job keeps it all, many keep what most reports need, and a large report's buffer is
// made anew for the file after it.
constexpr size_t kKeptReportRoom = 32 << 20;

// The report or document of one file of a library, in buffers of its own, and its message lines.
struct TDumpedFile {
  TStrings Lines;
  TJsonWriter Json;
  TFileOutput Output;

  void Clear() { Output.Clear(); }
};

// Dumps the files of a library, one after the other.
class TFileDumper {
public:
  // results: the files under way at once, which share the room kept.
  // rules: the texts of the values in JSON; borrowed.
  TFileDumper(const TDumpOptions& options, size_t results, const TDisplayRules* rules)
      : FOptions(options), FKeptRoom(kKeptReportRoom / results), FFragments(rules) {}

  // False when the file failed.
  bool Render(const TDecodedFile& file, const TLibraryPlace&, TDumpedFile& out) {
    bool json = FOptions.Format == TReportFormat::Json;
    LimitRoom(out);
    try {
      // A failed file gets its JSON document too, so that a reader sees every file.
      if (json) {
        out.Json.Clear();
        WriteFileJson(out.Json, file, FFragments);
        out.Json.EndLine();
        out.Output.WriteReport(out.Json.Text());
      }
      if (!file.Result) {
        out.Output.WriteMessage(ParseFailureMessage(file));
        return false;
      }
      if (!json) DumpText(file, out);
      // Decoded as asked, but the file is at fault all the same.
      if (file.Result.CrcIgnored) {
        out.Output.WriteFileMessage(file.Path, file.Patch->CrcMismatchText());
        return false;
      }
      return true;
    } catch (const std::exception& error) {
      out.Output.WriteFileMessage(file.Path, std::string("Exception : ") + error.what());
      return false;
    }
  }

private:
  // The buffers still hold the report of the file before.
  void LimitRoom(TDumpedFile& out) const {
    if (out.Lines.Text().size() > FKeptRoom) out.Lines = TStrings();
    if (out.Json.Text().size() > FKeptRoom) out.Json.Release();
  }

  // The text report, after the note when a claimed performance is not laid out as one.
  void DumpText(const TDecodedFile& file, TDumpedFile& out) const {
    if (!file.Result.LayoutNote.empty())
      out.Output.WriteFileMessage(
          file.Path,
          "note: not in the layout of a performance (" + file.Result.LayoutNote + "); the plain report follows");
    if (file.Performance != nullptr)
      file.Performance->Dump(out.Lines, 0, FOptions.Binary, FOptions.Knowledge);
    else
      file.Patch->Dump(out.Lines, 0, FOptions.Binary, FOptions.Knowledge);
    out.Output.WriteReport(out.Lines.Text());
    if (std::string note = DumpStopNote(file); !note.empty()) out.Output.WriteFileMessage(file.Path, "note: " + note);
  }

  const TDumpOptions& FOptions;
  size_t FKeptRoom;
  // Made anew with every reading of the knowledge, whose entries it refers to.
  TJsonFragments FFragments;
};

}  // namespace

int TDumpCommand::Run(const TDumpOptions& options) {
  if (!IsInfoDump(options)) return DumpLibrary(options);
  TOpenedFile file;
  return InfoDump(file, options.Paths.front(), options.Binary, options.Knowledge, options.IgnoreCrc);
}

int TDumpCommand::InfoDump(TOpenedFile& file, const std::string& fileName, bool withBinary, bool withKnowledge,
                           bool ignoreCrc) {
  FSink.ClearMessages();
  try {
    // The modules of the last open refer into the knowledge that the reading replaces: close it
    // first, so that no object of the patch ever points into a freed table.
    file.Close();
    FKnowledge.Load(FSink);
    const TDecodedFile& decoded = file.Open(FKnowledge.Snapshot(), fileName, ignoreCrc);
    if (!decoded.Result) {
      FSink.AddMessage("Could not parse patch");
      FSink.AddCause(FileMessage(decoded.Path, decoded.Result.Reason));
      return 1;
    }
    FSink.AddMessage("Dumping patch ... ");
    FSink.ShowReport(file.Dump(withBinary, withKnowledge));
    if (decoded.Result.CrcIgnored) FSink.AddNote(FileMessage(decoded.Path, decoded.Patch->CrcMismatchText()));
    if (std::string note = PatchStopNote(decoded); !note.empty()) FSink.AddNote(FileMessage(decoded.Path, "note: " + note));
    return decoded.Result.CrcIgnored ? 1 : 0;
  } catch (const std::exception& error) {
    FSink.AddMessageFmt("Exception : %s", error.what());
    return 1;
  }
}

int TDumpCommand::DumpLibrary(const TDumpOptions& options) {
  bool json = options.Format == TReportFormat::Json;
  if (!LoadLibraryKnowledge(FKnowledge, FSink, {.DisplayRules = json})) return 1;
  bool withSlots = options.Slots || json;
  const TDisplayRules* rules = FKnowledge.Snapshot()->DisplayRules();
  TLibraryRun run(FKnowledge.ModuleTable(), FSink, options.Jobs);
  size_t results = run.ResultsFor(options.Paths);
  return run.Run<TDumpedFile>(
      options.Paths, {.WithSlots = withSlots, .IgnoreCrc = options.IgnoreCrc},
      [&] { return TFileDumper(options, results, rules); },
      [&](const TDumpedFile& dumped) { dumped.Output.WriteTo(FSink); });
}

}  // namespace ps
