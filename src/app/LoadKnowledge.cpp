/*
 * Reads the two knowledge files into the tables of the command object and builds the knowledge
 * pages from the module table, replacing nothing unless both are regular files.
 */
#include <filesystem>

#include "app/Commands.h"
#include "common/Errors.h"
#include "knowledge/KnowledgePages.h"

namespace ps {

void TCommands::LoadKnowledge() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FModuleKnowledgeFileName, error) ||
      !std::filesystem::is_regular_file(FParamKnowledgeFileName, error)) {
    Sink.AddMessageFmt("Can't find moduleKnowledge file : '%s', or", FModuleKnowledgeFileName);
    Sink.AddMessageFmt("can't find paramKnowledge file : '%s', operation aborted", FParamKnowledgeFileName);
    throw EAbort();
  }
  Sink.AddMessage("Reading module knowledge ... ");
  // Built before the setter is called, so an exception while reading leaves the earlier table in
  // place.
  SetModuleKnowledgeTable(std::make_unique<TModuleKnowledgeTable>(FModuleKnowledgeFileName));
  Sink.AddMessage("Reading param knowledge ... ");
  SetParamKnowledgeTable(std::make_unique<TParamKnowledgeTable>(FParamKnowledgeFileName));
  Sink.AddMessage("Creating paged knowledge ... ");
  BuildKnowledgePages(FModuleKnowledgeTable.get());
}

}  // namespace ps
