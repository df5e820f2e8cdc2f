#pragma once
// `duplicates`: the files of a library that hold the same patch.
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/ReportFormat.h"

namespace ps {

struct TDuplicatesOptions {
  static constexpr auto kFormats = kTextOrJson;

  std::vector<std::string> Paths;
  // The same decoded content rather than the same body bytes.
  bool ByContent = false;
  TReportFormat Format = TReportFormat::Text;
  // Files decoded at once, each on a thread of its own when more than 1.
  int Jobs = 1;
};

class TDuplicatesCommand {
public:
  TDuplicatesCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // The groups of files that hold the same patch: as text a paragraph per group, its paths a line
  // each; as JSON one document. A file that does not load gets its message line. The exit status:
  // 1 when the knowledge could not be read or a file failed, 0 otherwise.
  int Run(const TDuplicatesOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
