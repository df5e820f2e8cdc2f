/*
 * Tests the generator that fills HTML templates from the module and value type tables. The fixture
 * builds small tables and writes very short templates, so that a whole document, expanded from the
 * top template down through pages, modules and items, becomes one string that shows the order of
 * the walk and the answer of each tag. The other tests ask for single tags, after setting the
 * generator's current page, module or value type by hand, and check error texts, escaping and
 * number formats. Templates have to be assigned before a document is made, and broken pages or
 * templates must end the run with an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "report/html/HtmlGenerator.h"
#include "common/Errors.h"
#include "knowledge/KnowledgePages.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps {
namespace {

// The tag is the bare name as ReplaceTag receives it, without the marks that enclose it in a
// template.
struct TTagCase {
  std::string Tag;
  std::string Expected;
};

// All cases go to the same generator, so the page, module or value type that the caller made
// current applies to each of them.
void ExpectAnswers(THtmlGenerator& generator, std::initializer_list<TTagCase> cases) {
  for (const TTagCase& c : cases) EXPECT_EQ(generator.ReplaceTag(c.Tag), c.Expected) << c.Tag;
}

// The module has no inputs, outputs, parameters or modes until the caller adds them. It comes as a
// unique_ptr, so the caller can note its address before giving it to a table.
std::unique_ptr<TModuleKnowledge> Module(int type, const std::string& page, int pageIndex, const std::string& name) {
  auto knowledge = std::make_unique<TModuleKnowledge>();
  knowledge->ModuleType = type;
  knowledge->Page = page;
  knowledge->PageIndex = pageIndex;
  knowledge->ShortName = name;
  knowledge->LongName = name + " long";
  return knowledge;
}

// Only the kind, which decides the group, and the range type, which is the printed name, matter to
// the walk. The rest is filler.
std::unique_ptr<TParamKnowledge> Value(TParamType kind, const std::string& rangeType) {
  return std::make_unique<TParamKnowledge>(kind, rangeType, 0, 1, 0, TStringArray{}, "");
}

// A few modules on three pages, with value types of every kind, and templates that show the walk
// in a compact notation.
class HtmlGeneratorWalk : public ::testing::Test {
protected:
  void SetUp() override {
    // OscB is made and added before OscA although its page index is higher, so a walk in order of
    // insertion instead of page index would show.
    auto oscB = Module(7, "Osc", 1, "OscB");
    auto oscA = Module(97, "Osc", 0, "OscA");
    // Names, types and ranges are parallel lists joined by position: input 0 is Pitch with type
    // blue, input 1 is Sync with type red.
    oscA->SetFields(97, "Osc", 0, "OscA", "Osc A", 2, {"Pitch", "Sync"}, {"Out"}, {"Coarse"}, {}, {"blue", "red"},
                    {"red"}, {"0 .. 127"}, {}, {"FreqCoarse"}, {});
    auto midi = Module(12, "MIDI", 0, "Ctrl&Send");
    // The three calls belong together, each filling one of the parallel lists for mode 0, which
    // the walk prints as "m0=Chan:0 .. 16:MidiCh".
    midi->AddMode("Chan");
    midi->AddModeRange("0 .. 16");
    midi->AddModeType("MidiCh");
    // The pages take plain pointers, so this has to come before the moves below, which leave the
    // three variables null. The modules themselves stay at the same address.
    for (auto* module : {oscB.get(), oscA.get(), midi.get()}) Pages.AddKnowledge(module);
    Modules.AddKnowledge(std::move(oscB));
    Modules.AddKnowledge(std::move(oscA));
    Modules.AddKnowledge(std::move(midi));

    // Added with the kinds mixed and "Level" before "freq", so both the grouping and the sorting
    // have work to do.
    Params.AddKnowledge(Value(ptMode, "MidiCh"));
    Params.AddKnowledge(Value(ptParam, "Level"));
    Params.AddKnowledge(Value(ptUndefined, "Odd"));
    Params.AddKnowledge(Value(ptParam, "freq"));
    // The order disregards case: "freq" comes before "Level", while a comparison by character code
    // would put the capital first.
    Params.SortByRangeType();
    WriteWalkTemplates();
  }

  // The braces and bars are printed even around empty lists, so a module without items still shows
  // as "M7{|||}". The set can be written again to undo a test's changes.
  void WriteWalkTemplates() {
    WriteTemplate("t_modules.html", "<#index>#<#pages>#<#param_knowledge>");
    WriteTemplate("t_index.html", "<#index_items>");
    WriteTemplate("t_index_item.html", "(<#page_name>/<#module_name>)");
    WriteTemplate("t_page.html", "<#modules>");
    WriteTemplate("t_module.html",
                  "M<#module_id>{<#module_inputs>|<#module_outputs>|<#module_params>|<#module_modes>}");
    // Asks for the module's name as well, which shows that the module stays current while its
    // items are expanded.
    WriteTemplate("t_input.html", "i<#input_id>=<#input_name>:<#input_type>@<#module_short_name>;");
    WriteTemplate("t_output.html", "o<#output_id>=<#output_name>:<#output_type>;");
    WriteTemplate("t_param.html", "p<#param_id>=<#param_name>:<#param_range>:<#param_type>;");
    WriteTemplate("t_mode.html", "m<#mode_id>=<#mode_name>:<#mode_range>:<#mode_type>;");
    // Asks for a range type although no value type is current while a header is expanded, so the
    // error text in the output proves just that.
    WriteTemplate("t_pkn_header.html", "H<#pkn_range_type>");
    WriteTemplate("t_paramknowledge.html", "<#pkn_range_type>;");
  }

  // Writing a name a second time replaces the text, which lets a test change one template and keep
  // the others.
  void WriteTemplate(const std::string& name, const std::string& text) {
    fixtures::WriteFile(Templates.File(name), fixtures::Bytes(text.begin(), text.end()));
  }

  // Builds a new generator for each document, so no context is carried over from one to the next.
  // The value type table may be null.
  std::string Document(const TParamKnowledgeTable* params) {
    THtmlGenerator generator(&Modules, params, &Pages, Templates.Path().string());
    generator.AssignTemplates();
    return generator.MakeDocument();
  }

  // Declared before Pages and so destroyed after it: the pages point to modules that are handed to
  // this table.
  TModuleKnowledgeTable Modules;
  TParamKnowledgeTable Params;
  TKnowledgePages Pages;
  fixtures::TTempDir Templates;
};

const std::string kNoParamKnowledge = "[pkn_range_type : FCurrentParamKnowledge not asssigned]";

// Osc comes before MIDI, so pages keep the order in which they were first added, while the modules
// in a page follow their index. The value types come as parameters, then modes, then undefined
// ones.
TEST_F(HtmlGeneratorWalk, WalksPagesModulesItemsAndTheThreeGroupsOfValueTypes) {
  EXPECT_EQ(Document(&Params),
            "(Osc/OscA)(Osc/OscB)(MIDI/Ctrl&amp;Send)"
            "#M97{i0=Pitch:blue@OscA;i1=Sync:red@OscA;|o0=Out:red;|p0=Coarse:0 .. 127:FreqCoarse;|}"
            "M7{|||}M12{|||m0=Chan:0 .. 16:MidiCh;}"
            "#H" + kNoParamKnowledge + "freq;Level;H" + kNoParamKnowledge + "MidiCh;H" + kNoParamKnowledge + "Odd;");
}

// The only value type is a mode, so the first and third groups are empty and "HHMidiCh;H" still
// has three headers. Without a table only the headers remain.
TEST_F(HtmlGeneratorWalk, ExpandsTheHeaderThreeTimesAlsoBeforeEmptyGroups) {
  TParamKnowledgeTable modesOnly;
  modesOnly.AddKnowledge(Value(ptMode, "MidiCh"));
  WriteTemplate("t_modules.html", "<#param_knowledge>");
  WriteTemplate("t_pkn_header.html", "H");
  EXPECT_EQ(Document(&modesOnly), "HHMidiCh;H");
  EXPECT_EQ(Document(nullptr), "HHH");
}

TEST_F(HtmlGeneratorWalk, ResetsTheContextAfterEveryItem) {
  THtmlGenerator generator(&Modules, &Params, &Pages, Templates.Path().string());
  generator.AssignTemplates();
  generator.MakeDocument();
  EXPECT_EQ(generator.FCurrentPage, nullptr);
  EXPECT_EQ(generator.FCurrentKnowledge, nullptr);
  EXPECT_EQ(generator.FCurrentParamKnowledge, nullptr);
  // The four item records are values and not pointers, so being reset means empty texts and the id
  // -1; 0 would be the first item.
  for (const THtmlItem* item :
       {&generator.FCurrentInput, &generator.FCurrentOutput, &generator.FCurrentParam, &generator.FCurrentMode}) {
    EXPECT_EQ(item->Name, "");
    EXPECT_EQ(item->Type, "");
    EXPECT_EQ(item->Range, "");
    EXPECT_EQ(item->Id, -1);
  }
  // Between items, the item tags are empty again.
  WriteTemplate("t_module.html", "<#module_inputs>[<#input_name>|<#input_type>|<#input_id>]");
  // The same generator sees the changed files without assigning its templates again, so their text
  // is read when a document is made.
  WriteTemplate("t_input.html", "<#input_id>");
  WriteTemplate("t_modules.html", "<#pages>");
  // OscA prints its inputs 0 and 1 and then the empty item tags. The other two modules have no
  // inputs and print the brackets alone.
  EXPECT_EQ(generator.MakeDocument(), "01[||-1][||-1][||-1]");
}

TEST_F(HtmlGeneratorWalk, PageWithAGapFailsTheRun) {
  // The only module of its page has index 2, which leaves 0 and 1 empty. The walk starts at 0 and
  // has to fail there instead of skipping the gap.
  auto lone = Module(50, "Seq", 2, "Lone");
  Pages.AddKnowledge(lone.get());
  Modules.AddKnowledge(std::move(lone));
  try {
    Document(&Params);
    // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW so that
    // the message can be checked too.
    ADD_FAILURE() << "no failure";
  } catch (const EAssertionFailed& error) {
    EXPECT_STREQ(error.what(), "TKnowledgePage.GetModule : some knowledge (index 0) not present ...");
  }
}

// OscA has the only output among the modules, so it is the one that needs the removed template.
TEST_F(HtmlGeneratorWalk, MissingTemplateFailsAtItsFirstExpansion) {
  std::filesystem::remove(Templates.File("t_output.html"));
  try {
    Document(&Params);
    ADD_FAILURE() << "no failure";
  } catch (const EFOpenError& error) {
    // Only the path has to appear in the message; the words around it are left open.
    EXPECT_NE(std::string(error.what()).find(Templates.File("t_output.html")), std::string::npos) << error.what();
  }
}

TEST_F(HtmlGeneratorWalk, TemplateThatExpandsItselfEndsTheRunInsteadOfTheStack) {
  // Some of these expand themselves directly, others by way of a walk: a module that asks for the
  // pages reaches itself again through its own page.
  const std::map<std::string, std::string> selfExpanding = {
      {"t_index.html", "<#index>"},
      {"t_page.html", "x<#pages>"},
      {"t_index_item.html", "<#index_items>"},
      {"t_module.html", "<#pages>"},
      {"t_input.html", "<#module_inputs>"},
      {"t_paramknowledge.html", "<#param_knowledge>"},
  };
  for (const auto& [name, text] : selfExpanding) {
    // Restores the whole set first, so that in each round exactly one template expands itself.
    WriteWalkTemplates();
    // Holds all three branches, so whichever template was changed is reached.
    WriteTemplate("t_modules.html", "<#index><#pages><#param_knowledge>");
    WriteTemplate(name, text);
    try {
      Document(&Params);
      ADD_FAILURE() << name << ": no failure";
    } catch (const ETemplateNesting& error) {
      EXPECT_STREQ(error.what(), "Template nesting too deep") << name;
    }
  }
}

// A tag without its context answers with a text in brackets instead of throwing, so the mistake
// can be seen in the page. The tables are null and the template path is empty, so no answer can
// come from there.
TEST(HtmlGeneratorTags, TagsOutsideTheirContextAnswerTheirErrorTexts) {
  THtmlGenerator generator(nullptr, nullptr, nullptr, "");
  ExpectAnswers(generator, {
      {"index_items", "[index_items : FCurrentPage not assigned]"},
      {"page_name", "[page_name : FCurrentPage not assigned]"},
      {"modules", "[module : FCurrentPage not assigned]"},
      {"module_name", "[module_name : FCurrentKnowledge not assigned]"},
      {"module_short_name", "[module_short_name : FCurrentKnowledge not assigned]"},
      {"module_long_name", "[module_long_name : FCurrentKnowledge not assigned]"},
      {"module_id", "[module_id : FCurrentKnowledge not assigned]"},
      {"module_page", "[module_page : FCurrentKnowledge not assigned]"},
      {"page_index", "[page_index : FCurrentKnowledge not assigned]"},
      {"module_class_name", "[module_class_name : FCurrentKnowledge not assigned]"},
      {"module_inputs", "[module_inputs : FCurrentKnowledge not assigned]"},
      {"module_outputs", "[module_outputs : FCurrentKnowledge not assigned]"},
      {"module_params", "[module_params : FCurrentKnowledge not assigned]"},
      {"module_modes", "[module_modes : FCurrentKnowledge not assigned]"},
      {"m_time_stamp_source", "[m_time_stamp_source : FModuleKnowledgeTable not assigned]"},
      {"m_os_version_source", "[m_os_version_source : FModuleKnowledgeTable not assigned]"},
      {"m_os_build_source", "[m_os_build_source : FModuleKnowledgeTable not assigned]"},
      {"p_time_stamp_source", "[p_time_stamp_source : FParamKnowledgeTable not assigned]"},
      {"p_os_version_source", "[p_os_version_source : FParamKnowledgeTable not assigned]"},
      {"p_os_build_source", "[p_os_build_source : FParamKnowledgeTable not assigned]"},
      {"pkn_param_type", "[pkn_param_type : FCurrentParamKnowledge not asssigned]"},
      {"pkn_range_type", "[pkn_range_type : FCurrentParamKnowledge not asssigned]"},
      {"pkn_range", "[pkn_range : FCurrentParamKnowledge not asssigned]"},
      {"pkn_default_value", "[pkn_default_value : FCurrentParamKnowledge not asssigned]"},
      {"pkn_definitions", "[pkn_definitions : FCurrentParamKnowledge not asssigned]"},
      {"pkn_comments", "[pkn_comments : FCurrentParamKnowledge not asssigned]"},
      // The item tags have no error text: empty names, types and ranges, the id -1.
      {"input_name", ""}, {"output_type", ""}, {"param_range", ""}, {"mode_type", ""},
      {"input_id", "-1"}, {"mode_id", "-1"},
      // Walks over nothing answer nothing.
      {"index", ""}, {"pages", ""},
      {"Unknown", "[unhandled_tag 'Unknown']"},
      {"", "[unhandled_tag '']"},
      {"module_names", "[unhandled_tag 'module_names']"},
  });
}

TEST(HtmlGeneratorTags, UnknownTagWithParametersNamesTheTagAlone) {
  THtmlGenerator generator(nullptr, nullptr, nullptr, "");
  auto handler = [&generator](const std::string& tag) { return generator.ReplaceTag(tag); };
  // Expand separates the name from the parameters before it calls the handler, so the answer
  // quotes only the name, with its case kept.
  EXPECT_EQ(TTemplateProducer::Expand("<#Fancy_Tag width=3 \"x\">", handler), "[unhandled_tag 'Fancy_Tag']");
}

TEST(HtmlGeneratorTags, ModuleAndPageTagsAnswerEscapedEncodedOrDecimal) {
  TModuleKnowledge knowledge;
  // The page named in the module differs from the current page set below, so the answers show
  // which of the two each tag reads.
  knowledge.SetFields(-3, "In/Out", 4, "S&H 2", "Sample & \"Hold\" <x>", 1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
  TKnowledgePage page("a<b");
  THtmlGenerator generator(nullptr, nullptr, nullptr, "");
  generator.FCurrentKnowledge = &knowledge;
  generator.FCurrentPage = &page;
  ExpectAnswers(generator, {
      {"page_name", "a&lt;b"},
      {"module_name", "S&amp;H 2"},
      {"Module_Name", "S&amp;H 2"},
      {"MODULE_SHORT_NAME", "S&amp;H 2"},
      {"module_long_name", "Sample &amp; &quot;Hold&quot; &lt;x&gt;"},
      {"module_id", "-3"},
      {"module_page", "In/Out"},
      {"page_index", "4"},
      {"module_class_name", "S%26H+2"},
      // A module without items expands no item template, so none needs to exist.
      {"module_inputs", ""}, {"Module_Modes", ""},
  });
}

TEST(HtmlGeneratorTags, SourceTagsAnswerTheTableHeaders) {
  TModuleKnowledgeTable modules;
  // Single digits for month, day, hour and minute, so the expected "2021-03-04 05:06" shows the
  // padding with zeros.
  modules.TimeStamp = EncodeDateTime(2021, 3, 4, 5, 6);
  modules.OSVersion = "1.<b>";
  modules.OSBuild = 1234;
  TParamKnowledgeTable params;
  params.TimeStamp = EncodeDateTime(1999, 12, 31, 23, 59);
  params.OSVersion = "2 & 3";
  params.OSBuild = 0;
  THtmlGenerator generator(&modules, &params, nullptr, "");
  ExpectAnswers(generator, {
      {"m_time_stamp_source", "2021-03-04 05:06"},
      {"M_OS_Version_Source", "1.<b>"},
      {"m_os_build_source", "1234"},
      {"p_time_stamp_source", "1999-12-31 23:59"},
      {"p_os_version_source", "2 & 3"},
      {"p_os_build_source", "0"},
  });
  // The current time cannot be known in advance, so only its shape is checked.
  EXPECT_TRUE(std::regex_match(generator.ReplaceTag("Now"), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d)")));
}

TEST(HtmlGeneratorTags, ParamKnowledgeTagsEscapeAndLink) {
  struct TCase {
    TParamKnowledge Knowledge;
    std::string Definitions;
    std::string Comments;
    std::string Kind;
  };
  // Texts are escaped first and linked afterwards, so the anchors survive. The non-breaking space
  // stands in when the finished text is empty: one empty definition gets it, as does a comment
  // lost to an unclosed bracket, but two empty definitions leave the break between them and do
  // not.
  const TCase cases[] = {
      {{ptMode, "Lev<el>", 0, 127, 64, {"a&b", "[Lfo]"}, "x {+-}3 [Ref] <y> {00}"},
       "a&amp;b<br><a href=\"#Lfo\">Lfo</a>", "x &plusmn;3 <a href=\"#Ref\">Ref</a> &lt;y&gt; &infin;", "Mode"},
      {{ptParam, "None", 0, 1, 0, {}, ""}, "&nbsp;", "&nbsp;", "Param"},
      {{ptParam, "OneEmpty", 0, 1, 0, {""}, "[never closed"}, "&nbsp;", "&nbsp;", "Param"},
      {{ptParam, "TwoEmpty", 0, 1, 0, {"", ""}, "kept [lost"}, "<br>", "kept ", "Param"},
      {{ptUndefined, "Three", 2, 4, 3, {"a", "b", "c"}, "\"q\""}, "a<br>b<br>c", "&quot;q&quot;",
       "&lt;undefined_param_type_name&gt;"},
  };
  THtmlGenerator generator(nullptr, nullptr, nullptr, "");
  for (const TCase& c : cases) {
    // The generator keeps only a pointer into the array, so the cases have to outlive its use.
    generator.FCurrentParamKnowledge = &c.Knowledge;
    EXPECT_EQ(generator.ReplaceTag("pkn_definitions"), c.Definitions) << c.Knowledge.RangeType;
    EXPECT_EQ(generator.ReplaceTag("PKN_Comments"), c.Comments) << c.Knowledge.RangeType;
    EXPECT_EQ(generator.ReplaceTag("pkn_param_type"), c.Kind) << c.Knowledge.RangeType;
  }
  generator.FCurrentParamKnowledge = &cases[0].Knowledge;
  ExpectAnswers(generator, {
      {"pkn_range_type", "Lev&lt;el&gt;"},
      {"pkn_range", "0 .. 127"},
      {"pkn_default_value", "64"},
  });
}

}  // namespace
}  // namespace ps
