#include "app/HtmlCommand.h"

#include "common/AppEnvironment.h"
#include "knowledge/KnowledgePages.h"
#include "report/html/HtmlGenerator.h"

namespace ps {

int THtmlCommand::Run(const THtmlOptions& options) {
  return RunWithKnowledge(FKnowledge, FSink, [&] {
    THtmlGenerator generator(FKnowledge.ModuleTable(), FKnowledge.ParamTable(), KnowledgePages(),
                             options.TemplatesDirectory);
    generator.AssignTemplates();
    FSink.AddMessage("Creating HTML output ... ");
    // The document is complete before the file is touched, so a failed run leaves an earlier one.
    std::string document = generator.MakeDocument();
    SaveTextToFile(options.OutputFile, document);
  });
}

}  // namespace ps
