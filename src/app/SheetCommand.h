#pragma once
// Patch sheets: the page of one file, or a library's pages mirrored into a folder with their index.
#include <array>
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/ReportFormat.h"

namespace ps {

struct TSheetOptions {
  // html: a page per file; svg: the drawings alone.
  static constexpr std::array<TFormatName<TSheetFormat>, 2> kFormats = {{{"html", TSheetFormat::Html},
                                                                         {"svg", TSheetFormat::Svg}}};

  std::vector<std::string> Paths;
  // A file for one page, "-" or empty for standard output; a folder for a library or for SVG.
  std::string Output;
  TSheetFormat Format = TSheetFormat::Html;
  // Files of a library drawn at once, each on a thread of its own when more than 1.
  int Jobs = 1;
  // A file whose only fault is its CRC is drawn all the same, its page saying so; the exit status
  // stays 1.
  bool IgnoreCrc = false;
};

class TSheetCommand {
public:
  TSheetCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // One file named alone, as HTML, goes to the output file or to standard output. Several paths,
  // a folder, an output folder that exists, or SVG: every file's page (or drawings, NAME.VA.svg
  // and NAME.FX.svg) goes into the output folder at the file's path within its library, and
  // index.html lists them all (index-1.html ... where a page of the run or a file that is no index
  // has that name, said on the sink). The exit status: 1 when a file failed or a write did, 2
  // without the output folder a library needs.
  int Run(const TSheetOptions& options);

private:
  int OnePage(const TSheetOptions& options);
  int Library(const TSheetOptions& options);

  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
