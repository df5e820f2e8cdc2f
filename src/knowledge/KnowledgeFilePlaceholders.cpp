// Reading and writing of the knowledge files arrive with the knowledge file reader.
#include "common/Errors.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {

TModuleKnowledgeTable::TModuleKnowledgeTable(const std::string&) { throw Exception("knowledge files not supported yet"); }
TParamKnowledgeTable::TParamKnowledgeTable(const std::string&) { throw Exception("knowledge files not supported yet"); }
void TModuleKnowledge::WriteModuleDef(TStrings&, int) const {}
void TModuleKnowledgeTable::WriteModuleKnowledge(TStrings&) const {}
void TModuleKnowledgeTable::SaveToFile(const std::string&) const { throw Exception("knowledge files not supported yet"); }

}  // namespace ps
