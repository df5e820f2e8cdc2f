#pragma once
// The HTML reference of every module type and value type, made from the knowledge files and the
// templates.
#include <string>
#include <string_view>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"

namespace ps {

// The output file that stands for standard output.
inline constexpr std::string_view kStandardOutput = "-";

struct THtmlOptions {
  std::string OutputFile;
  std::string TemplatesDirectory;
};

class THtmlCommand {
public:
  THtmlCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // Writes the document (to the sink as a report for kStandardOutput), with the progress lines,
  // "Exception : ..." on failure and "Done", and a note naming the file written or why it could not
  // be; a failed run leaves an earlier document as it was. The exit status: 1 after a failure.
  int Run(const THtmlOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
