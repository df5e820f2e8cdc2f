#pragma once
// The summary of a library: files by patch type, the files that failed and why, where decoding
// stopped, and the module types in use.
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/ReportFormat.h"

namespace ps {

struct TStatsOptions {
  static constexpr auto kFormats = kTextOrJson;

  std::vector<std::string> Paths;
  TReportFormat Format = TReportFormat::Text;
  // Files decoded at once, each on a thread of its own when more than 1.
  int Jobs = 1;
};

class TStatsCommand {
public:
  TStatsCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // The summary as text or as one JSON document; the failed files are part of it. The exit
  // status: 1 when the knowledge could not be read or a file failed, 0 otherwise.
  int Run(const TStatsOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
