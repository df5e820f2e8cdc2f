#pragma once
// The walk of a command over a library: every file of the paths decoded in turn into one patch and
// handed to the command, with a progress line while it runs. Memory stays that of one file.
#include <functional>
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"

namespace ps {

// Reads both knowledge files for a command over a library; false after writing the command's
// messages and the exception's line. On success the reading's progress lines are dropped.
bool LoadLibraryKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink);

class TLibraryRun {
public:
  // table: the module knowledge every file decodes with; borrowed.
  TLibraryRun(const TModuleKnowledgeTable* table, TMessageSink& sink) : FKnowledgeTable(table), FSink(sink) {}

  // Hands every file of the paths, decoded (withSlots: with the slots of a performance), to visit,
  // which says whether the file went well; a folder that cannot be read gets a message line. The
  // run stops where the sink stops taking what is written. The exit status: 1 when a file did not
  // go well, a folder could not be read, a path held no file or the sink stopped.
  // pathInLibrary: the file's path below the folder named, or its name for a file named itself.
  using TVisit = std::function<bool(const TDecodedFile& file, std::string_view pathInLibrary)>;
  int Run(const std::vector<std::string>& paths, bool withSlots, const TVisit& visit);

  // One message line about a file: "patchscope: PATH: TEXT".
  static void WriteFileMessage(TMessageSink& sink, const std::string& path, const std::string& text);

private:
  const TModuleKnowledgeTable* FKnowledgeTable;
  TMessageSink& FSink;
};

}  // namespace ps
