#pragma once
// The command line's work over whole libraries: the reports of many files in one run, and the
// summary of a library. The knowledge files are read once per run; a file that fails gets one
// message line naming it and the reason, and the run goes on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BatchOutput.h"
#include "app/Commands.h"
#include "format/FileDecoder.h"
#include "report/json/JsonReport.h"

namespace ps {

enum class TReportFormat { Text, Json };

struct TBatchDumpOptions {
  TReportFormat Format = TReportFormat::Text;
  bool WithBinary = false;
  bool WithKnowledge = false;
  // Text reports of performance files by slot; JSON documents always hold the slots.
  bool WithSlots = false;
};

class TBatch {
public:
  TBatch(const TCommandPaths& paths, TBatchOutput& output);

  // The report of every file in turn: the info dump's text (or, with slots, the performance
  // report) or one JSON document per line. Returns the exit status: 1 when the knowledge could
  // not be read or any file failed, 0 otherwise.
  int Dump(const std::vector<std::string>& paths, const TBatchDumpOptions& options);
  // The summary of every file, as text or as one JSON document. The failed files are part of the
  // summary; the exit status is that of Dump.
  int Stats(const std::vector<std::string>& paths, TReportFormat format);

private:
  // Reads both knowledge files; false after writing the command's messages.
  bool LoadKnowledge();
  // Decodes every file of the paths and hands it to report; returns the exit status.
  int Run(const std::vector<std::string>& paths, bool withSlots,
          const std::function<bool(const TDecodedFile&)>& report);
  // The file's report; false when it failed.
  bool DumpFile(const TDecodedFile& file, const TBatchDumpOptions& options);
  // The text report, after the note when a claimed performance is not laid out as one.
  void DumpText(const TDecodedFile& file, const TBatchDumpOptions& options);
  // The document that write puts into FJson, as one line of the report.
  template <typename Write>
  void WriteJsonLine(Write write) {
    FJson.Clear();
    write();
    FJson.EndLine();
    FOutput.WriteReport(FJson.Text());
  }
  // One message line about a file: "patchscope: PATH: TEXT".
  void WriteFileMessage(const std::string& path, const std::string& text);

  TStringsSink FSink;
  TCommands FCommands;
  TBatchOutput& FOutput;
  TStrings FLines;
  // Every document is written into this one buffer, which keeps its room from file to file.
  TJsonWriter FJson;
  // Made anew with every load of the knowledge, whose entries it refers to.
  std::optional<TJsonFragments> FFragments;
};

}  // namespace ps
