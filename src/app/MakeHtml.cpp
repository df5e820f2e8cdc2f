#include <exception>

#include "app/Commands.h"
#include "report/html/HtmlGenerator.h"
#include "common/AppEnvironment.h"
#include "knowledge/KnowledgePages.h"

namespace ps {

void TCommands::MakeHtml(const std::string& fileName) {
  Sink.ClearMessages();
  try {
    LoadKnowledge();
    THtmlGenerator generator(FModuleKnowledgeTable.get(), FParamKnowledgeTable.get(), KnowledgePages(),
                             Paths.TemplatesDirectory);
    generator.AssignTemplates();
    Sink.AddMessage("Creating HTML output ... ");
    // The document is complete before the file is touched, so a failed run leaves an earlier one.
    std::string document = generator.MakeDocument();
    SaveTextToFile(fileName, document);
  } catch (const std::exception& error) {
    Sink.AddMessageFmt("Exception : %s", error.what());
  }
  Sink.AddMessage("Done");
}

}  // namespace ps
