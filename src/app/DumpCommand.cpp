#include "app/DumpCommand.h"

#include <exception>
#include <filesystem>

#include "app/LibraryRun.h"

namespace ps {
namespace {

// One file as text without slots is the info dump of the window; everything else goes by library.
bool IsInfoDump(const TDumpOptions& options) {
  std::error_code error;
  return options.Paths.size() == 1 && options.Format == TReportFormat::Text && !options.Slots &&
         !std::filesystem::is_directory(options.Paths.front(), error);
}

// Where the decoding stopped, for a note; nothing for a performance reported as a patch, whose
// report ends at its settings chunk as it should.
std::string DumpStopNote(const TDecodedFile& file) {
  const TDecodeEnd& end = file.Result.End;
  bool settingsFirst = end.Stop == TDecodeStop::UnknownChunk && end.ChunkIndex == 0 &&
                       end.Chunk.Type == TPerformance::kSettingsType;
  return file.Performance == nullptr && settingsFirst ? std::string() : StopNote(file);
}

}  // namespace

int TDumpCommand::Run(const TDumpOptions& options) {
  if (!IsInfoDump(options)) return DumpLibrary(options);
  TPatch patch;
  TStrings lines;
  return InfoDump(patch, lines, options.Paths.front(), options.Binary, options.Knowledge);
}

int TDumpCommand::InfoDump(TPatch& patch, TStrings& lines, const std::string& fileName, bool withBinary,
                           bool withKnowledge) {
  FSink.ClearMessages();
  try {
    // The modules of the last load refer into the knowledge table that the reading replaces:
    // drop them first, so that no object of the patch ever points into a freed table.
    patch.Clear();
    FKnowledge.Load(FSink);
    TFileDecoder decoder(patch, FKnowledge.ModuleTable());
    const TDecodedFile& file = decoder.Decode({fileName}, false);
    if (!file.Result) {
      FSink.AddMessage("Could not parse patch");
      FSink.AddNote(Format("patchscope: %s: %s", fileName, file.Result.Reason));
      return 1;
    }
    FSink.AddMessage("Dumping patch ... ");
    patch.Dump(lines, 0, withBinary, withKnowledge);
    FSink.ShowReport(lines);
    if (std::string note = DumpStopNote(file); !note.empty())
      FSink.AddNote(Format("patchscope: %s: note: %s", fileName, note));
    return 0;
  } catch (const std::exception& error) {
    FSink.AddMessageFmt("Exception : %s", error.what());
    return 1;
  }
}

int TDumpCommand::DumpLibrary(const TDumpOptions& options) {
  if (!LoadLibraryKnowledge(FKnowledge, FSink)) return 1;
  bool withSlots = options.Slots || options.Format == TReportFormat::Json;
  // Made anew with every reading of the knowledge, whose entries it refers to.
  TJsonFragments fragments;
  return TLibraryRun(FKnowledge.ModuleTable(), FSink).Run(options.Paths, withSlots, [&](const TDecodedFile& file, std::string_view) {
    return DumpFile(file, options, fragments);
  });
}

void TDumpCommand::DumpText(const TDecodedFile& file, const TDumpOptions& options) {
  if (!file.Result.LayoutNote.empty())
    TLibraryRun::WriteFileMessage(
        FSink, file.Path,
        "note: not in the layout of a performance (" + file.Result.LayoutNote + "); the plain report follows");
  if (file.Performance != nullptr)
    file.Performance->Dump(FLines, 0, options.Binary, options.Knowledge);
  else
    file.Patch->Dump(FLines, 0, options.Binary, options.Knowledge);
  FSink.WriteReportLines(FLines);
  if (std::string note = DumpStopNote(file); !note.empty()) TLibraryRun::WriteFileMessage(FSink, file.Path, "note: " + note);
}

bool TDumpCommand::DumpFile(const TDecodedFile& file, const TDumpOptions& options, TJsonFragments& fragments) {
  bool json = options.Format == TReportFormat::Json;
  try {
    // A failed file gets its JSON document too, so that a reader sees every file.
    if (json) {
      FJson.Clear();
      WriteFileJson(FJson, file, fragments);
      FJson.EndLine();
      FSink.WriteReport(FJson.Text());
    }
    if (!file.Result) {
      TLibraryRun::WriteFileMessage(FSink, file.Path, "Could not parse patch: " + file.Result.Reason);
      return false;
    }
    if (!json) DumpText(file, options);
    return true;
  } catch (const std::exception& error) {
    TLibraryRun::WriteFileMessage(FSink, file.Path, std::string("Exception : ") + error.what());
    return false;
  }
}

}  // namespace ps
