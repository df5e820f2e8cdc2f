/*
 * Holds the knowledge tables and the patch that the commands share, and builds file names from the
 * folders given at construction. Setting a table frees the one before, so nothing may still refer
 * to its entries.
 */
#include "app/Commands.h"

#include "common/AppEnvironment.h"

namespace ps {

TCommandPaths TCommandPaths::BesideExecutable() {
  return TCommandPaths{JoinPath(ApplicationDirectory(), "info"), JoinPath(ApplicationDirectory(), "templates")};
}

TCommands::TCommands(TMessageSink& sink, const TCommandPaths& paths)
    : Sink(sink), Paths(paths), FPatch(std::make_unique<TPatch>()) {
  FModuleKnowledgeFileName = InfoFileName("module_table.txt");
  FParamKnowledgeFileName = InfoFileName("param_table.txt");
}

TCommands::~TCommands() {
  // The patch goes first, because its modules can refer to entries of the tables freed next.
  FPatch.reset();
  SetModuleKnowledgeTable(nullptr);
  SetParamKnowledgeTable(nullptr);
}

void TCommands::SetModuleKnowledgeTable(std::unique_ptr<TModuleKnowledgeTable> table) {
  FModuleKnowledgeTable = std::move(table);
}

void TCommands::SetParamKnowledgeTable(std::unique_ptr<TParamKnowledgeTable> table) {
  FParamKnowledgeTable = std::move(table);
}

std::string TCommands::InfoFileName(const std::string& name) const { return JoinPath(Paths.InfoDirectory, name); }

std::string TCommands::TemplateFileName(const std::string& name) const {
  return JoinPath(Paths.TemplatesDirectory, name);
}

}  // namespace ps
