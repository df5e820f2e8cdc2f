#include "app/HtmlCommand.h"

#include "common/TextFile.h"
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
    if (options.OutputFile == kStandardOutput) {
      FSink.WriteReport(document);
      return;
    }
    SaveTextToFile(options.OutputFile, document);
    FSink.AddNote(Format("patchscope: wrote %s", options.OutputFile));
  });
}

}  // namespace ps
