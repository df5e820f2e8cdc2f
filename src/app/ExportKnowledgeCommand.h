#pragma once
// The module knowledge file written back in its canonical layout.
#include <string>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"

namespace ps {

class TExportKnowledgeCommand {
public:
  TExportKnowledgeCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // Reads both knowledge files and writes the module knowledge into outputFile (empty: the module
  // knowledge file read) in its canonical layout, with the progress lines, "Exception : ..." on
  // failure and "Done". The exit status: 1 after a failure.
  int Run(const std::string& outputFile = {});

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
