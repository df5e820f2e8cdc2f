#include <gtest/gtest.h>

#include <regex>

#include "SheetFixture.h"
#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "report/sheet/PatchSheet.h"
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

}  // namespace
}  // namespace ps
