/*
 * Builds one HTML string by expanding templates whose tags call back into the generator.
 * MakeDocument starts with the root template; for each tag the producer calls ReplaceTag, which
 * finds the name in a static table, checks that the context it needs is set and runs its answer.
 * Some answers are walks: they set a current page, module, item or parameter entry, expand a
 * further template through Expand and clear the context again, so inner tags read what the
 * enclosing walk has set. AssignTemplates has to run before MakeDocument, and the shared context
 * means one generator builds one document at a time.
 */
#include "report/html/HtmlGenerator.h"

#include <string_view>

#include "report/html/HtmlEncoding.h"
#include "common/AppEnvironment.h"
#include "common/Format.h"
#include "common/TextCompare.h"
#include "text/NameTables.h"
#include "knowledge/DateTime.h"

namespace ps {
namespace {

// "&nbsp;" keeps an empty table cell from collapsing.
std::string OrNbsp(std::string text) { return text.empty() ? "&nbsp;" : text; }

}  // namespace

// The handler captures this object, so a tag met in whichever template comes back to the same
// ReplaceTag and the same context members. The tables and pages are kept as plain pointers and
// must stay alive until the document is made.
THtmlGenerator::THtmlGenerator(const TModuleKnowledgeTable* moduleKnowledgeTable,
                               const TParamKnowledgeTable* paramKnowledgeTable, const TKnowledgePages* pages,
                               std::string templatesDirectory)
    : FModuleKnowledgeTable(moduleKnowledgeTable), FParamKnowledgeTable(paramKnowledgeTable), FPages(pages),
      FTemplatesDirectory(std::move(templatesDirectory)),
      FTagHandler([this](const std::string& tagName) { return ReplaceTag(tagName); }) {}

// Stores paths only; the files are read later, at each expansion. Until this has run the producers
// hold empty file names.
void THtmlGenerator::AssignTemplates() {
  auto bind = [this](TTemplateProducer& producer, std::string_view name) {
    producer.SetHTMLFile(JoinPath(FTemplatesDirectory, name));
  };
  bind(PageProducer_modules, "t_modules.html");
  bind(PageProducer_index, "t_index.html");
  bind(PageProducer_index_item, "t_index_item.html");
  bind(PageProducer_page, "t_page.html");
  bind(PageProducer_module, "t_module.html");
  bind(PageProducer_input, "t_input.html");
  bind(PageProducer_output, "t_output.html");
  bind(PageProducer_param, "t_param.html");
  bind(PageProducer_mode, "t_mode.html");
  bind(PageProducer_paramknowledge, "t_paramknowledge.html");
  bind(PageProducer_pknheader, "t_pkn_header.html");
}

// Nothing here catches an exception, so an unreadable template or too deep a nesting reaches the
// caller instead of a partial document.
std::string THtmlGenerator::MakeDocument() { return Expand(PageProducer_modules); }

// The table's keys are all lower case and the name is lowered before the search, so a new key with
// a capital letter would not be found. An unknown name does not stop the run: a tag "Foo" leaves
// "[unhandled_tag 'Foo']" in the document, spelled as in the template.
std::string THtmlGenerator::ReplaceTag(const std::string& tagName) {
  const TTagTable& tags = Tags();
  auto found = tags.find(LowerCase(tagName));
  if (found == tags.end()) return Format("[unhandled_tag '%s']", tagName);
  const TTag& tag = found->second;
  // Must come before the answer runs: answers that state a need dereference its pointer without a
  // check of their own.
  if (!Has(tag.Needs)) return tag.NotAssigned;
  return tag.Answer(*this);
}

// Each need comes down to one pointer test. The two tables are fixed by the constructor, while the
// page, module and parameter entry change as the walks proceed, so the same tag can be answered in
// one template and report missing context in another.
bool THtmlGenerator::Has(TNeeds needs) const {
  switch (needs) {
    case TNeeds::Nothing: return true;
    case TNeeds::Page: return FCurrentPage != nullptr;
    case TNeeds::Knowledge: return FCurrentKnowledge != nullptr;
    case TNeeds::ModuleTable: return FModuleKnowledgeTable != nullptr;
    case TNeeds::ParamTable: return FParamKnowledgeTable != nullptr;
    case TNeeds::ParamKnowledge: return FCurrentParamKnowledge != nullptr;
  }
  // The listed needs have all returned by now; a value outside the enumeration counts as not met.
  return false;
}

// The walks and the root template all expand through here, so the count covers the whole chain of
// active templates. With a limit of 64, the 64th level enters with FNesting at 63 and passes; the
// 65th finds 64 and throws before its file is read.
std::string THtmlGenerator::Expand(const TTemplateProducer& producer) {
  if (FNesting >= kMaxNesting) throw ETemplateNesting();
  // The destructor lowers the count on a normal return and on an exception alike. Templates
  // expanded one after another therefore do not add up: a hundred modules in a row use the same
  // level.
  struct TNestingLevel {
    int& Nesting;
    explicit TNestingLevel(int& nesting) : Nesting(++nesting) {}
    ~TNestingLevel() { --Nesting; }
  } level(FNesting);
  return producer.Content(FTagHandler);
}

// Serves both the index and the pages themselves, with a different template for each. The tags
// that lead here state no need, so missing pages are handled here and give an empty text.
std::string THtmlGenerator::ForEachPage(const TTemplateProducer& producer) {
  std::string answer;
  if (FPages == nullptr) return answer;
  for (int i = 0; i < FPages->GetPageCount(); ++i) {
    FCurrentPage = FPages->GetPage(i);
    answer += Expand(producer);
    // Without this reset, page tags after the walk would answer for the last page instead of
    // reporting that none is assigned.
    FCurrentPage = nullptr;
  }
  return answer;
}

// Needs a current page, which ReplaceTag has checked for the tags that lead here. The page stays
// set while its modules expand, so a module template can use page tags too.
std::string THtmlGenerator::ForEachModule(const TTemplateProducer& producer) {
  std::string answer;
  for (int i = 0; i < FCurrentPage->GetCount(); ++i) {
    FCurrentKnowledge = FCurrentPage->GetModule(i);
    answer += Expand(producer);
    FCurrentKnowledge = nullptr;
  }
  return answer;
}

// One loop for all four kinds of item. The item parameter refers to the context member that the
// tags of this kind read, so filling it is what passes the data to the template. The current
// module must be set, and count must not exceed what read accepts for it.
std::string THtmlGenerator::ForEachItem(const TTemplateProducer& producer, THtmlItem& item, int count,
                                        THtmlItem (*read)(const TModuleKnowledge&, int)) {
  std::string answer;
  for (int i = 0; i < count; ++i) {
    item = read(*FCurrentKnowledge, i);
    answer += Expand(producer);
    // Back to empty texts and an Id of -1, so nothing of this item shows once its template is
    // done.
    item = THtmlItem{};
  }
  return answer;
}

// The value types of parameters, then of modes, then those of neither kind; the header comes
// before every group, also before an empty one.
std::string THtmlGenerator::ParamKnowledgeGroups() {
  std::string answer;
  // Reads the whole table once per group, which keeps the table's order within a group. Entries of
  // the kinds mode, parameter, mode come out as header, parameter, header, both modes, header.
  for (TParamType group : {ptParam, ptMode, ptUndefined}) {
    // No entry is current at this point, so a tag in the header that needs one answers its "not
    // assigned" text.
    answer += Expand(PageProducer_pknheader);
    // A missing table counts as empty, which leaves just the three headers.
    int count = FParamKnowledgeTable != nullptr ? FParamKnowledgeTable->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
      FCurrentParamKnowledge = FParamKnowledgeTable->GetKnowledge(i);
      if (FCurrentParamKnowledge->ParamType == group) answer += Expand(PageProducer_paramknowledge);
      FCurrentParamKnowledge = nullptr;
    }
  }
  return answer;
}

// Encoding has to come before linking: the other way round, the anchors that LinkText adds would
// be escaped and shown as text. Encoding leaves square brackets alone, so the names to link are
// still found. Breaks go between definitions only, two for three definitions, and no definitions
// at all give the filler for an empty cell.
std::string THtmlGenerator::Definitions() const {
  const TStringArray& definitions = FCurrentParamKnowledge->Definitions;
  std::string answer;
  for (size_t i = 0; i < definitions.size(); ++i) {
    if (i > 0) answer += "<br>";
    answer += LinkText(HtmlEncode(definitions[i]));
  }
  return OrNbsp(std::move(answer));
}

// Encodes before linking for the same reason as Definitions.
std::string THtmlGenerator::Comments() const {
  return OrNbsp(LinkText(HtmlEncode(FCurrentParamKnowledge->Comments)));
}

// Built at the first call and shared by all generators. The answers therefore capture nothing and
// get the generator as an argument, which also lets them convert to plain function pointers. A new
// answer that dereferences a context pointer must name it as its need.
const THtmlGenerator::TTagTable& THtmlGenerator::Tags() {
  using G = THtmlGenerator;
  // Module stands for the current module, not for the table of modules, which is MTable.
  constexpr TNeeds None = TNeeds::Nothing, Page = TNeeds::Page, Module = TNeeds::Knowledge,
                   MTable = TNeeds::ModuleTable, PTable = TNeeds::ParamTable, Pkn = TNeeds::ParamKnowledge;
  static const TTagTable tags = {
      // The walks over pages and modules.
      {"index", {None, "", [](G& g) { return g.ForEachPage(g.PageProducer_index); }}},
      {"index_items",
       {Page, "[index_items : FCurrentPage not assigned]",
        [](G& g) { return g.ForEachModule(g.PageProducer_index_item); }}},
      {"pages", {None, "", [](G& g) { return g.ForEachPage(g.PageProducer_page); }}},
      {"modules",
       {Page, "[module : FCurrentPage not assigned]", [](G& g) { return g.ForEachModule(g.PageProducer_module); }}},
      {"page_name",
       {Page, "[page_name : FCurrentPage not assigned]", [](G& g) { return HtmlEncode(g.FCurrentPage->Name()); }}},

      // The current module.
      {"module_name",
       {Module, "[module_name : FCurrentKnowledge not assigned]",
        [](G& g) { return HtmlEncode(g.FCurrentKnowledge->ShortName); }}},
      {"module_short_name",
       {Module, "[module_short_name : FCurrentKnowledge not assigned]",
        [](G& g) { return HtmlEncode(g.FCurrentKnowledge->ShortName); }}},
      {"module_long_name",
       {Module, "[module_long_name : FCurrentKnowledge not assigned]",
        [](G& g) { return HtmlEncode(g.FCurrentKnowledge->LongName); }}},
      {"module_id",
       {Module, "[module_id : FCurrentKnowledge not assigned]",
        [](G& g) { return std::to_string(g.FCurrentKnowledge->ModuleType); }}},
      {"module_page",
       {Module, "[module_page : FCurrentKnowledge not assigned]",
        [](G& g) { return HtmlEncode(g.FCurrentKnowledge->Page); }}},
      {"page_index",
       {Module, "[page_index : FCurrentKnowledge not assigned]",
        [](G& g) { return std::to_string(g.FCurrentKnowledge->PageIndex); }}},
      {"module_class_name",
       {Module, "[module_class_name : FCurrentKnowledge not assigned]",
        [](G& g) { return UrlEncode(g.FCurrentKnowledge->ShortName); }}},

      // The walks over the items of the current module.
      {"module_inputs",
       {Module, "[module_inputs : FCurrentKnowledge not assigned]",
        [](G& g) {
          // Inputs have no range, so that field stays empty. The index serves as the id, so ids
          // start at 0 again in each module.
          return g.ForEachItem(g.PageProducer_input, g.FCurrentInput, g.FCurrentKnowledge->GetInputCount(),
                               [](const TModuleKnowledge& k, int i) {
                                 return THtmlItem{k.GetInputName(i), k.GetInputType(i), "", i};
                               });
        }}},
      {"module_outputs",
       {Module, "[module_outputs : FCurrentKnowledge not assigned]",
        [](G& g) {
          // Template, context member and reader must be of the same kind: the output tags read
          // FCurrentOutput and would stay empty if another member were filled.
          return g.ForEachItem(g.PageProducer_output, g.FCurrentOutput, g.FCurrentKnowledge->GetOutputCount(),
                               [](const TModuleKnowledge& k, int i) {
                                 return THtmlItem{k.GetOutputName(i), k.GetOutputType(i), "", i};
                               });
        }}},
      {"module_params",
       {Module, "[module_params : FCurrentKnowledge not assigned]",
        [](G& g) {
          // Parameters also carry a range text, which param_range answers.
          return g.ForEachItem(g.PageProducer_param, g.FCurrentParam, g.FCurrentKnowledge->GetParamCount(),
                               [](const TModuleKnowledge& k, int i) {
                                 return THtmlItem{k.GetParamName(i), k.GetParamType(i), k.GetParamRange(i), i};
                               });
        }}},
      {"module_modes",
       {Module, "[module_modes : FCurrentKnowledge not assigned]",
        [](G& g) {
          // Modes are numbered apart from parameters: a module with two of each has parameter ids
          // 0 and 1 and mode ids 0 and 1.
          return g.ForEachItem(g.PageProducer_mode, g.FCurrentMode, g.FCurrentKnowledge->GetModeCount(),
                               [](const TModuleKnowledge& k, int i) {
                                 return THtmlItem{k.GetModeName(i), k.GetModeType(i), k.GetModeRange(i), i};
                               });
        }}},

      // The current item; outside an item these answer empty texts and the id left by the last.
      {"input_id", {None, "", [](G& g) { return std::to_string(g.FCurrentInput.Id); }}},
      {"output_id", {None, "", [](G& g) { return std::to_string(g.FCurrentOutput.Id); }}},
      {"param_id", {None, "", [](G& g) { return std::to_string(g.FCurrentParam.Id); }}},
      {"mode_id", {None, "", [](G& g) { return std::to_string(g.FCurrentMode.Id); }}},
      {"input_name", {None, "", [](G& g) { return HtmlEncode(g.FCurrentInput.Name); }}},
      {"output_name", {None, "", [](G& g) { return HtmlEncode(g.FCurrentOutput.Name); }}},
      {"param_name", {None, "", [](G& g) { return HtmlEncode(g.FCurrentParam.Name); }}},
      {"mode_name", {None, "", [](G& g) { return HtmlEncode(g.FCurrentMode.Name); }}},
      {"input_type", {None, "", [](G& g) { return HtmlEncode(g.FCurrentInput.Type); }}},
      {"output_type", {None, "", [](G& g) { return HtmlEncode(g.FCurrentOutput.Type); }}},
      {"param_range", {None, "", [](G& g) { return HtmlEncode(g.FCurrentParam.Range); }}},
      {"mode_range", {None, "", [](G& g) { return HtmlEncode(g.FCurrentMode.Range); }}},
      {"param_type", {None, "", [](G& g) { return HtmlEncode(g.FCurrentParam.Type); }}},
      {"mode_type", {None, "", [](G& g) { return HtmlEncode(g.FCurrentMode.Type); }}},

      // The sources of the knowledge.
      {"now", {None, "", [](G&) { return FormatDateTime(Now()); }}},
      {"m_time_stamp_source",
       {MTable, "[m_time_stamp_source : FModuleKnowledgeTable not assigned]",
        [](G& g) { return FormatDateTime(g.FModuleKnowledgeTable->TimeStamp); }}},
      {"m_os_version_source",
       {MTable, "[m_os_version_source : FModuleKnowledgeTable not assigned]",
        [](G& g) { return g.FModuleKnowledgeTable->OSVersion; }}},
      {"m_os_build_source",
       {MTable, "[m_os_build_source : FModuleKnowledgeTable not assigned]",
        [](G& g) { return std::to_string(g.FModuleKnowledgeTable->OSBuild); }}},
      {"p_time_stamp_source",
       {PTable, "[p_time_stamp_source : FParamKnowledgeTable not assigned]",
        [](G& g) { return FormatDateTime(g.FParamKnowledgeTable->TimeStamp); }}},
      {"p_os_version_source",
       {PTable, "[p_os_version_source : FParamKnowledgeTable not assigned]",
        [](G& g) { return g.FParamKnowledgeTable->OSVersion; }}},
      {"p_os_build_source",
       {PTable, "[p_os_build_source : FParamKnowledgeTable not assigned]",
        [](G& g) { return std::to_string(g.FParamKnowledgeTable->OSBuild); }}},

      // The parameter knowledge.
      {"param_knowledge", {None, "", [](G& g) { return g.ParamKnowledgeGroups(); }}},
      {"pkn_param_type",
       {Pkn, "[pkn_param_type : FCurrentParamKnowledge not asssigned]",
        [](G& g) { return HtmlEncode(ParamTypeName(g.FCurrentParamKnowledge->ParamType)); }}},
      {"pkn_range_type",
       {Pkn, "[pkn_range_type : FCurrentParamKnowledge not asssigned]",
        [](G& g) { return HtmlEncode(g.FCurrentParamKnowledge->RangeType); }}},
      {"pkn_range",
       {Pkn, "[pkn_range : FCurrentParamKnowledge not asssigned]",
        [](G& g) { return g.FCurrentParamKnowledge->GetRangeText(); }}},
      {"pkn_default_value",
       {Pkn, "[pkn_default_value : FCurrentParamKnowledge not asssigned]",
        [](G& g) { return std::to_string(g.FCurrentParamKnowledge->DefaultValue); }}},
      {"pkn_definitions",
       {Pkn, "[pkn_definitions : FCurrentParamKnowledge not asssigned]", [](G& g) { return g.Definitions(); }}},
      {"pkn_comments",
       {Pkn, "[pkn_comments : FCurrentParamKnowledge not asssigned]", [](G& g) { return g.Comments(); }}},
  };
  return tags;
}

}  // namespace ps
