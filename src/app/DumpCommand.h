#pragma once
// The report of one file, as the window's info dump shows it, or the reports of a whole library,
// as text or as one JSON document per file.
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/OpenedFile.h"
#include "app/ReportFormat.h"
#include "format/FileDecoder.h"

namespace ps {

struct TDumpOptions {
  static constexpr auto kFormats = kTextOrJson;

  // Files, and folders searched for patch and performance files.
  std::vector<std::string> Paths;
  bool Binary = false;
  bool Knowledge = false;
  // Text reports of performance files by slot; JSON documents always hold the slots.
  bool Slots = false;
  // A file whose only fault is its CRC is decoded all the same, with a line that says so; the
  // exit status stays 1.
  bool IgnoreCrc = false;
  TReportFormat Format = TReportFormat::Text;
  // Files decoded at once over a library, each on a thread of its own when more than 1.
  int Jobs = 1;
};

class TDumpCommand {
public:
  TDumpCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // One file as text, without slots, gets the info dump; anything else the reports of every file
  // in turn, where a file that fails gets a message line and the run goes on. The exit status: 1
  // when the knowledge could not be read or a file failed, 0 otherwise.
  int Run(const TDumpOptions& options);
  // The info dump: the knowledge read anew, the file opened in file (decoded once, with its slots,
  // for the views beside the report), its report made into lines and shown. 0 when the report is
  // shown, 1 otherwise; also 1 for a file whose wrong CRC was ignored, whose report is shown.
  int InfoDump(TOpenedFile& file, const std::string& fileName, bool withBinary, bool withKnowledge,
               bool ignoreCrc = false);

private:
  int DumpLibrary(const TDumpOptions& options);

  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
