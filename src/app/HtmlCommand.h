#pragma once
// The HTML reference of every module type and value type, made from the knowledge files and the
// templates.
#include <string>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"

namespace ps {

struct THtmlOptions {
  std::string OutputFile;
  std::string TemplatesDirectory;
};

class THtmlCommand {
public:
  THtmlCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // Writes the document, with the progress lines, "Exception : ..." on failure and "Done"; a
  // failed run leaves an earlier document as it was. The exit status: 1 after a failure.
  int Run(const THtmlOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
