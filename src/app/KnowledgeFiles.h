#pragma once
// The two knowledge files of an info folder and the tables last read from them. Every command that
// needs knowledge reads both files anew, so edits take effect at the next command.
#include <functional>
#include <memory>
#include <string>

#include "app/MessageSink.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {

class TKnowledgeFiles {
public:
  explicit TKnowledgeFiles(const std::string& infoDirectory);
  ~TKnowledgeFiles();

  // Reads both files into new tables and rebuilds the knowledge pages, with the progress lines;
  // raises on failure. A table whose file fails to read keeps the one read before.
  void Load(TMessageSink& sink);

  const TModuleKnowledgeTable* ModuleTable() const { return FModuleKnowledgeTable.get(); }
  const TParamKnowledgeTable* ParamTable() const { return FParamKnowledgeTable.get(); }
  void SetModuleKnowledgeTable(std::unique_ptr<TModuleKnowledgeTable> table);
  void SetParamKnowledgeTable(std::unique_ptr<TParamKnowledgeTable> table);

  const std::string& ModuleFileName() const { return FModuleKnowledgeFileName; }
  const std::string& ParamFileName() const { return FParamKnowledgeFileName; }

private:
  std::string FModuleKnowledgeFileName;
  std::string FParamKnowledgeFileName;
  std::unique_ptr<TModuleKnowledgeTable> FModuleKnowledgeTable;
  std::unique_ptr<TParamKnowledgeTable> FParamKnowledgeTable;
};

// The frame of the commands that read the knowledge and end in "Done": the messages emptied, the
// knowledge read, the work done, "Exception : ..." when a step fails, then "Done". The exit
// status: 1 after a failure.
int RunWithKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const std::function<void()>& work);

}  // namespace ps
