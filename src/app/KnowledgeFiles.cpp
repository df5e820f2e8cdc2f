#include "app/KnowledgeFiles.h"

#include <exception>
#include <filesystem>

#include "app/FileMessages.h"
#include "common/AppEnvironment.h"
#include "common/Errors.h"
#include "knowledge/KnowledgePages.h"

namespace ps {

TKnowledgeFiles::TKnowledgeFiles(const std::string& infoDirectory)
    : FModuleKnowledgeFileName(JoinPath(infoDirectory, "module_table.txt")),
      FParamKnowledgeFileName(JoinPath(infoDirectory, "param_table.txt")) {}

void TKnowledgeFiles::SetModuleKnowledgeTable(std::shared_ptr<const TModuleKnowledgeTable> table) {
  FSnapshot = std::make_shared<const TKnowledgeSnapshot>(TKnowledgeSnapshot{std::move(table), FSnapshot->Params});
}

void TKnowledgeFiles::SetParamKnowledgeTable(std::shared_ptr<const TParamKnowledgeTable> table) {
  FSnapshot = std::make_shared<const TKnowledgeSnapshot>(TKnowledgeSnapshot{FSnapshot->Modules, std::move(table)});
}

int RunWithKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const std::function<void()>& work) {
  sink.ClearMessages();
  int status = 0;
  try {
    knowledge.Load(sink);
    work();
  } catch (const EInOutError& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    sink.AddNote(CannotWriteMessage(error));
    status = 1;
  } catch (const std::exception& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    status = 1;
  }
  sink.AddMessage("Done");
  return status;
}

void TKnowledgeFiles::Load(TMessageSink& sink) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FModuleKnowledgeFileName, error) ||
      !std::filesystem::is_regular_file(FParamKnowledgeFileName, error)) {
    sink.AddMessageFmt("Can't find moduleKnowledge file : '%s', or", FModuleKnowledgeFileName);
    sink.AddMessageFmt("can't find paramKnowledge file : '%s', operation aborted", FParamKnowledgeFileName);
    for (const std::string* fileName : {&FModuleKnowledgeFileName, &FParamKnowledgeFileName}) {
      if (!std::filesystem::exists(*fileName, error))
        sink.AddNote(Format("patchscope: missing knowledge file %s", *fileName));
      else if (!std::filesystem::is_regular_file(*fileName, error))
        sink.AddNote(Format("patchscope: knowledge file %s: not a regular file", *fileName));
    }
    throw EAbort();
  }
  sink.AddMessage("Reading module knowledge ... ");
  SetModuleKnowledgeTable(std::make_shared<const TModuleKnowledgeTable>(FModuleKnowledgeFileName));
  for (const TModuleKnowledgeTable::TDuplicate& duplicate : ModuleTable()->Duplicates)
    sink.AddNote(Format("patchscope: %s:%d: warning: module type %d is defined again (first at line %d); the first "
                        "entry is used",
                        FModuleKnowledgeFileName, duplicate.Line, duplicate.ModuleType, duplicate.FirstLine));
  sink.AddMessage("Reading param knowledge ... ");
  SetParamKnowledgeTable(std::make_shared<const TParamKnowledgeTable>(FParamKnowledgeFileName));
  sink.AddMessage("Creating paged knowledge ... ");
  // The build replaces the pages before it fills them, also when it fails on the way.
  FPagesTable = FSnapshot->Modules;
  BuildKnowledgePages(ModuleTable());
}

}  // namespace ps
