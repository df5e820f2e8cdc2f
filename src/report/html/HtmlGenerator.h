#pragma once
// Writes the HTML reference document: the eleven templates filled from the knowledge pages, the
// module knowledge and the parameter knowledge. One generator serves one run; it owns none of the
// knowledge it reads.
#include <string>
#include <unordered_map>

#include "report/html/TemplateProducer.h"
#include "common/Errors.h"
#include "knowledge/KnowledgePages.h"
#include "knowledge/ModuleKnowledge.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledge.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {

// A template that expands itself, directly or through others, would recurse without end.
class ETemplateNesting : public Exception {
public:
  ETemplateNesting() : Exception("Template nesting too deep") {}
};

// The input, output, parameter or mode being expanded.
struct THtmlItem {
  std::string Name;
  std::string Type;   // connector type, or the value type of a parameter or mode
  std::string Range;  // parameters and modes only
  int Id = -1;
};

class THtmlGenerator {
public:
  // Active template expansions allowed at once, the document template included.
  static constexpr int kMaxNesting = 64;

  // Any of the tables and the pages may be none; the tags that need them then answer their
  // "not assigned" texts (or nothing, for the walks over pages and parameter knowledge).
  THtmlGenerator(const TModuleKnowledgeTable* moduleKnowledgeTable, const TParamKnowledgeTable* paramKnowledgeTable,
                 const TKnowledgePages* pages, std::string templatesDirectory);
  // The producers answer through this generator, so it stays where it was made.
  THtmlGenerator(const THtmlGenerator&) = delete;
  THtmlGenerator& operator=(const THtmlGenerator&) = delete;

  // Binds every producer to its file in the templates folder.
  void AssignTemplates();
  // The expansion of "t_modules.html": the whole document.
  std::string MakeDocument();
  // The answer for one tag; the name is compared without regard to case.
  std::string ReplaceTag(const std::string& tagName);

  // The context: set before and reset after every expanded item.
  const TKnowledgePage* FCurrentPage = nullptr;
  const TModuleKnowledge* FCurrentKnowledge = nullptr;
  THtmlItem FCurrentInput, FCurrentOutput, FCurrentParam, FCurrentMode;
  const TParamKnowledge* FCurrentParamKnowledge = nullptr;

private:
  enum class TNeeds { Nothing, Page, Knowledge, ModuleTable, ParamTable, ParamKnowledge };
  struct TTag {
    TNeeds Needs;
    const char* NotAssigned;  // the whole answer while the needed context is none
    std::string (*Answer)(THtmlGenerator&);
  };
  using TTagTable = std::unordered_map<std::string, TTag>;
  static const TTagTable& Tags();

  bool Has(TNeeds needs) const;
  std::string Expand(const TTemplateProducer& producer);
  std::string ForEachPage(const TTemplateProducer& producer);
  std::string ForEachModule(const TTemplateProducer& producer);
  std::string ForEachItem(const TTemplateProducer& producer, THtmlItem& item, int count,
                          THtmlItem (*read)(const TModuleKnowledge&, int));
  std::string ParamKnowledgeGroups();
  std::string Definitions() const;
  std::string Comments() const;

  const TModuleKnowledgeTable* FModuleKnowledgeTable;
  const TParamKnowledgeTable* FParamKnowledgeTable;
  const TKnowledgePages* FPages;
  std::string FTemplatesDirectory;
  TTemplateProducer::TTagHandler FTagHandler;
  int FNesting = 0;

  TTemplateProducer PageProducer_modules, PageProducer_index, PageProducer_index_item, PageProducer_page,
      PageProducer_module, PageProducer_input, PageProducer_output, PageProducer_param, PageProducer_mode,
      PageProducer_paramknowledge, PageProducer_pknheader;
};

}  // namespace ps
