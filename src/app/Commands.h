#pragma once
// The run-time state of the program and the commands that work on it. The window, the command
// line and the tests drive the same commands; the commands speak only through the message sink.
#include <memory>
#include <string>

#include "app/MessageSink.h"
#include "report/ReportLines.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledgeTable.h"
#include "format/Patch.h"

namespace ps {

struct TCommandPaths {
  // Folder of module_table.txt and param_table.txt (and the default HTML output).
  std::string InfoDirectory;
  // Folder of the HTML templates.
  std::string TemplatesDirectory;

  // The folders "info" and "templates" beside the executable.
  static TCommandPaths BesideExecutable();
};

class TCommands {
public:
  TCommands(TMessageSink& sink, const TCommandPaths& paths);
  ~TCommands();

  // Reads both knowledge files, loads FPatchName and shows its report.
  void InfoDump();
  // Reads both knowledge files anew and rebuilds the knowledge pages; raises on failure.
  void LoadKnowledge();
  // Writes the HTML reference document to fileName.
  void MakeHtml(const std::string& fileName);
  // Writes the module knowledge back to its file in the canonical layout.
  void ExportKnowledge();
  void DumpParamKnowledge();

  void SetModuleKnowledgeTable(std::unique_ptr<TModuleKnowledgeTable> table);
  void SetParamKnowledgeTable(std::unique_ptr<TParamKnowledgeTable> table);
  std::string InfoFileName(const std::string& name) const;
  std::string TemplateFileName(const std::string& name) const;

  TMessageSink& Sink;
  TCommandPaths Paths;
  std::unique_ptr<TPatch> FPatch;
  TStrings FReportLines;
  std::string FPatchName;
  bool FDumpBinary = false;
  bool FDumpKnowledge = false;
  int FSavedSelStart = 0;
  std::unique_ptr<TModuleKnowledgeTable> FModuleKnowledgeTable;
  std::unique_ptr<TParamKnowledgeTable> FParamKnowledgeTable;
  std::string FModuleKnowledgeFileName;
  std::string FParamKnowledgeFileName;
  bool FParamDumpAllowed = false;
};

}  // namespace ps
