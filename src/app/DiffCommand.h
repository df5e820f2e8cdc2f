#pragma once
// `diff A B`: two files compared as decoded patches.
#include <string>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/ReportFormat.h"

namespace ps {

struct TDiffOptions {
  static constexpr auto kFormats = kTextOrJson;

  std::string First;
  std::string Second;
  // Also what playing changes: the current note.
  bool All = false;
  TReportFormat Format = TReportFormat::Text;
};

class TDiffCommand {
public:
  // The exit status of trouble (a file that failed, output that could not be written); 1 means the
  // files differ.
  static constexpr int kTroubleStatus = 2;

  TDiffCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // The changes from the first file to the second: as text, "--- A" and "+++ B", then a heading
  // per section ("[VA]", "[slot B FX]") and a line per change ("- ", "+ ", "~ "), nothing at all for
  // files that hold the same patch; as JSON one document. The exit status: 0 the same, 1
  // different, 2 trouble (a file that does not load, no knowledge).
  int Run(const TDiffOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
