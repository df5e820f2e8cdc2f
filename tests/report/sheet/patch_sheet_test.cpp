#include <gtest/gtest.h>

#include <regex>

#include "SheetFixture.h"
#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/sheet/PatchSheet.h"
#include "support/KnobPagesPatch.h"
#include "support/FileFixtures.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using namespace fixtures;

class Sheet : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadExtras(sink, {.DisplayRules = true, .Panels = true});
  }
  // The page of a file made of bytes, with the display rules and the panels or without them.
  std::string Page(const Bytes& bytes, const std::string& name = "sheet.pch2", bool extras = true) {
    TTempDir dir;
    WriteFile(dir.File(name), bytes);
    TPatch patch;
    TFileDecoder decoder(patch, Knowledge.ModuleTable());
    const TDecodedFile& file = decoder.Decode({dir.File(name)}, true);
    EXPECT_TRUE(file.Result) << file.Result.Reason;
    std::string page;
    std::shared_ptr<const TKnowledgeSnapshot> knowledge = Knowledge.Snapshot();
    TPatchSheet sheet(extras ? knowledge->DisplayRules() : nullptr, extras ? knowledge->PanelTable() : nullptr);
    sheet.WritePage(file, name, page);
    return page;
  }
  // The row of the parameter in the module's table.
  static std::string Row(const std::string& page, const std::string& parameter) {
    std::smatch match;
    std::regex row("<tr[^>]*><th>" + parameter + "</th>.*?</tr>");
    return std::regex_search(page, match, row) ? match.str() : std::string();
  }

  TKnowledgeFiles Knowledge{"info"};
};

TEST_F(Sheet, ValuesShowTheirTextsAndTheActiveVariationComesFirst) {
  std::string page = Page(SheetPatchFile());
  // DcyRel: the display rule's texts win over those of its value type AdAr (Dcy, Rel); the active
  // variation (2) holds 1. Each text has its stored number beside it.
  EXPECT_EQ(Row(page, "DcyRel"),
            "<tr title=\"AdAr 0 .. 1\"><th>DcyRel</th><td class=\"active\">AR<i>1</i></td><td>AD<i>0</i></td>"
            "<td>AD<i>0</i></td><td>AR<i>1</i></td><td>AD<i>0</i></td><td>AD<i>0</i></td><td>AD<i>0</i></td>"
            "<td>AD<i>0</i></td><td>AD<i>0</i></td><td>AD<i>0</i></td></tr>");
  EXPECT_NE(Row(page, "Attack").find("<td class=\"active\">10.4s<i>99</i></td><td>3m<i>10</i></td>"),
            std::string::npos)
      << Row(page, "Attack");
  // Without the display rules every value is its number, as is a text that is the number.
  std::string plain = Page(SheetPatchFile(), "sheet.pch2", false);
  EXPECT_EQ(Row(plain, "DcyRel"),
            "<tr><th>DcyRel</th><td class=\"active\">1</td><td>0</td><td>0</td><td>1</td><td>0</td><td>0</td>"
            "<td>0</td><td>0</td><td>0</td><td>0</td></tr>");
  // The variations by their names, as many as the file stores.
  EXPECT_NE(page.find("<th class=\"active\">active</th><th>1</th><th>2</th><th>3</th><th>4</th><th>5</th><th>6</th>"
                      "<th>7</th><th>8</th><th>init</th></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<dt>Category</dt><dd>Lead</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Active variation</dt><dd>3</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Decoding</dt><dd>complete</dd>"), std::string::npos);
}

TEST_F(Sheet, NamesAndNotesStayText) {
  std::string page = Page(SheetPatchFile());
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
  EXPECT_EQ(page.find('\x07'), std::string::npos);
  // The name in the drawing, in its box's hint, in the list of cables at unlisted connectors and in
  // its table's heading.
  EXPECT_EQ(Occurrences(page, "&lt;script&gt;\\x1b[2J&amp;&quot;"), 4u);
  EXPECT_NE(page.find("<pre>Line one\nLine &lt;b&gt;two&lt;/b&gt;\\x07</pre>"), std::string::npos);
}

TEST_F(Sheet, TheDrawingHasABoxPerModuleACurvePerCableAndMarksTheUndescribedType) {
  std::string page = Page(SheetPatchFile());
  EXPECT_EQ(Occurrences(page, "<rect class=\"box"), 3u);
  EXPECT_EQ(Occurrences(page, "<g class=\"cable "), 2u);
  EXPECT_EQ(Occurrences(page, "<g class=\"cable k1 inin\" "), 1u);
  EXPECT_EQ(Occurrences(page, "<g class=\"module unknown\" "), 1u);
  EXPECT_NE(page.find(">type 77 ?</text>"), std::string::npos);
  EXPECT_NE(page.find("1 with an end at no module, not drawn"), std::string::npos);
  // Each box links to its table, which links back.
  EXPECT_NE(page.find("<a href=\"#p-va-m1\">"), std::string::npos);
  EXPECT_NE(page.find("id=\"p-va-m1\"><h3><a href=\"#p-va\""), std::string::npos);
  // The colours shown at first are the description's, and each has its toggle.
  EXPECT_NE(page.find("class=\"toggle t0\" id=\"p-va-t0\" checked>"), std::string::npos);
}

TEST_F(Sheet, EveryCableIsShownAtFirstAndTheColoursThePatchHidesAreMarked) {
  std::string odd = Page(OddDrawingFile());
  EXPECT_EQ(Occurrences(odd, "<input type=\"checkbox\" class=\"toggle "), 4u);
  EXPECT_EQ(Occurrences(odd, "\" checked>"), 4u);
  EXPECT_NE(odd.find("<label for=\"p-va-t0\" class=\"l0 off\">red 1, hidden in the patch</label> "
                     "<label for=\"p-va-t1\" class=\"l1\">blue 2</label> "
                     "<label for=\"p-va-t2\" class=\"l2 off\">yellow 2, hidden in the patch</label>"),
            std::string::npos);
  EXPECT_NE(odd.find("<dt>Cable colours shown</dt><dd>blue, orange, green, purple, white <span class=\"note\">(the patch "
                     "hides red, yellow; drawn here all the same)</span></dd>"),
            std::string::npos);
  // A patch that shows every colour says no more than that.
  std::string plain = Page(SheetPatchFile());
  EXPECT_NE(plain.find("<dt>Cable colours shown</dt><dd>red, blue, yellow, orange, green, purple, white</dd>"),
            std::string::npos);
  EXPECT_EQ(plain.find("hidden in the patch"), std::string::npos);
}

TEST_F(Sheet, StubsMovedModulesAndClippedNamesAreMarkedAndListedUnderTheDrawing) {
  std::string page = Page(OddDrawingFile());
  EXPECT_EQ(Occurrences(page, "<path class=\"stub\""), 2u);
  EXPECT_NE(page.find("<title>output connector 4, not listed by the knowledge</title></path>"), std::string::npos);
  // The stub left of column 0 widens the picture to the left.
  EXPECT_NE(page.find("<svg class=\"drawing\" viewBox=\"-"), std::string::npos);
  // Each cable at a stub with both its ends; the modules moved with the one at their place.
  EXPECT_EQ(Occurrences(page, "<span class=\"stopped\">(not listed)</span>"), 3u);
  EXPECT_NE(page.find("<li>blue cable from module 1 <b>invalid_name</b> (FreqShift), output connector 4 <span "
                      "class=\"stopped\">(not listed)</span> to module 6 <b>Matt Gerassimoff</b> (EnvADR), In</li>"),
            std::string::npos);
  EXPECT_NE(page.find("<li>module 4 <b>invalid_name</b> (OscB) at column 1, row 0, where module 2 <b>invalid_name</b> "
                      "(OscB) is</li>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(page, "(OscB) at column 1, row 0, where"), 2u);
  // The long name clipped in the envelope panel's title bar, the whole name on hover; whole in the
  // Name module's box.
  EXPECT_TRUE(std::regex_search(page, std::regex(">Matt Gerass[a-z]*\xE2\x80\xA6<title>Matt Gerassimoff</title>")));
  EXPECT_NE(page.find(">Matt Gerassimoff</text>"), std::string::npos);
  // A page without these cases lists nothing.
  EXPECT_EQ(Page(ExamplePatchFile()).find("class=\"marks\""), std::string::npos);
}

TEST_F(Sheet, APerformanceShowsItsFourSlots) {
  std::string page = Page(ExamplePerformanceFile(), "live.prf2");
  for (const char* slot : {"A", "B", "C", "D"}) {
    EXPECT_EQ(Occurrences(page, std::string("<section class=\"slot\" id=\"") + slot + "\">"), 1u) << slot;
    EXPECT_NE(page.find(std::string("id=\"") + slot + "-va\""), std::string::npos) << slot;
  }
  EXPECT_NE(page.find("<h2>Performance settings</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h2>Global knob assignments</h2>"), std::string::npos);
}

// The part of the page from the first occurrence of start to the first of end after it.
std::string Part(const std::string& page, const std::string& start, const std::string& end) {
  size_t from = page.find(start);
  if (from == std::string::npos) return {};
  return page.substr(from, page.find(end, from) - from);
}

TEST_F(Sheet, TheControlsSectionShowsKnobPagesControllersMorphsSettingsAndNotes) {
  std::string page = Page(KnobPagesPatchFile());
  // After the header, before the drawings.
  size_t section = page.find("<section class=\"controls\">\n<h2>Controls</h2>");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(page.find("<dt>Decoding</dt>"), section);
  EXPECT_LT(section, page.find("<section class=\"area\""));
  // Five pages of three rows of eight knobs, each knob with its index; what the patch lacks marked.
  std::string knobs = Part(page, "<table class=\"knobs\">", "</table>");
  EXPECT_EQ(Occurrences(knobs, "<tr class=\"page\"><th>"), 5u);
  EXPECT_EQ(Occurrences(knobs, "<td"), 120u);
  EXPECT_NE(knobs.find("<tr class=\"page\"><th>A1</th><td><i>0</i> OscB (Osc) <b>Pitch M</b> 100.0</td><td></td>"),
            std::string::npos);
  EXPECT_NE(knobs.find("<td><i>23</i> Gain <b>Volume</b> 0 dB</td></tr>\n<tr class=\"page\"><th>B1</th><td><i>24</i> "
                       "<span class=\"stopped\">not found</span> <b class=\"stopped\">not found</b></td>"),
            std::string::npos);
  EXPECT_NE(knobs.find("<th>E3</th><td></td><td></td><td></td><td></td><td></td><td></td><td></td><td><i>119</i> OscB "
                       "(Osc) <b>Wave</b> Saw</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><th>7</th><td>Gain <b>Volume</b> 0 dB</td></tr>\n<tr><th>1</th><td>OscB (Osc) <b>Pitch "
                      "M</b> 100.0</td></tr>"),
            std::string::npos);
  // A morph group: its name, dial and mode in the active variation, what it moves in each.
  EXPECT_NE(page.find("<tr><th>1</th><td>Bright</td><td>99</td><td>Wheel</td><td>1: OscB (Osc) <b>Pitch M</b> "
                      "+50<br>2: OscB (Osc) <b>Pitch M</b> -20</td></tr>"),
            std::string::npos);
  EXPECT_NE(page.find("<tr><th>8</th><td>G.Wh 2</td><td>70</td><td>Knob</td><td></td></tr>"), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"active\"><th>2</th><td>volume 0 dB muted, glide off, "), std::string::npos);
  EXPECT_EQ(Occurrences(Part(page, "<table class=\"settings\">", "</table>"), "<tr"), 9u);
  EXPECT_NE(page.find("<p class=\"played\"><b>E4</b> <i>64</i> velocity 100/0, <b>C4</b> <i>60</i> velocity 90/64, "
                      "<b>G4</b> <i>67</i> velocity 80/0</p>"),
            std::string::npos);
  // A patch without these chunks has no such section.
  EXPECT_EQ(Page(SheetPatchFile()).find("class=\"controls\""), std::string::npos);
}

TEST_F(Sheet, AssignedParametersAreMarkedInTheTablesAndTheDrawingAndTheirAssignmentsShowOnHover) {
  std::string page = Page(KnobPagesPatchFile());
  EXPECT_NE(page.find("<th>Pitch M <span class=\"mk k\" title=\"knob A1-1\">K</span> <span class=\"mk c\" "
                      "title=\"controller 1\">C</span> <span class=\"mk m\" title=\"morph 1\">M</span></th>"),
            std::string::npos);
  EXPECT_NE(page.find("<th>Fm M <span class=\"mk m\" title=\"morph 3\">M</span></th>"), std::string::npos);
  // The user's labels beside the knowledge's name; an empty label is none.
  EXPECT_NE(page.find("<th>KBT <span class=\"user\">Lo \xC2\xB7 Hi</span></th>"), std::string::npos);
  EXPECT_NE(page.find("<th>On/OFF</th>"), std::string::npos);
  // In the drawing: rings around the controls, the assignments after the values on hover.
  std::string pitch = Part(page, "<g class=\"knob\" data-param=\"p:3\"", "</g>");
  EXPECT_NE(pitch.find("<rect class=\"ring k\" x=\"16\" y=\"50\" width=\"17\" height=\"17\"/><rect class=\"ring m\" "
                       "x=\"14\" y=\"48\" width=\"21\" height=\"21\"/><title>Pitch M\n"),
            std::string::npos)
      << pitch;
  EXPECT_NE(pitch.find("init: 0\nknob A1-1\ncontroller 1\nmorph 1 (Bright): +50 in 1; -20 in 2</title>"),
            std::string::npos)
      << pitch;
  std::string fm = Part(page, "<g class=\"knob\" data-param=\"p:5\"", "</g>");
  EXPECT_EQ(fm.find("ring k"), std::string::npos);
  EXPECT_NE(fm.find("<rect class=\"ring m\""), std::string::npos);
  EXPECT_NE(fm.find("\nmorph 3 (Keyb): -127 in 1</title>"), std::string::npos) << fm;
  EXPECT_NE(Part(page, "<g class=\"buttons\" data-param=\"p:8\"", "</g>").find("in every variation\nknob E3-8</title>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(page, "<rect class=\"ring"), 4u);
}

TEST_F(Sheet, APerformanceShowsItsSettingsSlotsAndGlobalKnobs) {
  std::string page = Page(KnobPagesPerformanceFile(), "live.prf2");
  std::string settings = Part(page, "<h2>Performance settings</h2>", "</section>");
  EXPECT_NE(settings.find("<dt>Selected slot</dt><dd>B</dd>\n<dt>Key ranges</dt><dd>in use</dd>\n<dt>Master "
                          "clock</dt><dd>120 BPM, running</dd>"),
            std::string::npos)
      << settings;
  EXPECT_NE(settings.find("<tr><th><a href=\"#A\">A</a></th><td>Bass</td><td>on</td><td>on</td><td>off</td><td>0 / "
                          "0</td><td>C-1 \xE2\x80\x93 G9 <i>0 .. 127</i></td></tr>"),
            std::string::npos)
      << settings;
  EXPECT_NE(settings.find("<tr class=\"active\"><th><a href=\"#B\">B</a></th><td>Lead</td><td>on</td><td>on</td><td>on"
                          "</td><td>2 / 17</td><td>C4 \xE2\x80\x93 C5 <i>60 .. 72</i></td></tr>"),
            std::string::npos);
  EXPECT_EQ(settings.find("<p class=\"raw\">"), std::string::npos);
  std::string knobs = Part(page, "<h2>Global knob assignments</h2>", "</section>");
  EXPECT_NE(knobs.find("<th>A1</th><td><i>0</i> slot C: OscB (Slot C) <b>Pitch M</b> 0</td>"), std::string::npos);
  EXPECT_NE(knobs.find("<td><i>5</i> slot B: <span class=\"stopped\">not found</span>"), std::string::npos);
  // Chunks that are not what a performance's are: said, and their bytes shown.
  std::string odd = Part(Page(ExamplePerformanceFile(), "live.prf2"), "<h2>Global knob assignments</h2>", "</section>");
  EXPECT_NE(odd.find("could not be read past byte 5 of their chunk; what was read is shown.</p>\n<p class=\"empty\">No "
                     "knob is assigned.</p>\n<p class=\"raw\"><code>010203</code></p>"),
            std::string::npos)
      << odd;
}

}  // namespace
}  // namespace ps
