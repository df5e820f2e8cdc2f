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
  }
  // The page of a file made of bytes.
  std::string Page(const Bytes& bytes, const std::string& name = "sheet.pch2") {
    TTempDir dir;
    WriteFile(dir.File(name), bytes);
    TPatch patch;
    TFileDecoder decoder(patch, Knowledge.ModuleTable());
    const TDecodedFile& file = decoder.Decode({dir.File(name)}, true);
    EXPECT_TRUE(file.Result) << file.Result.Reason;
    std::string page;
    TPatchSheet(Knowledge.ParamTable()).WritePage(file, name, page);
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
  // DcyRel is of type AdAr, whose values are Dcy and Rel; the active variation (2) holds 1.
  EXPECT_EQ(Row(page, "DcyRel"),
            "<tr title=\"AdAr 0 .. 1\"><th>DcyRel</th><td class=\"active\">Rel</td><td>Dcy</td><td>Dcy</td>"
            "<td>Rel</td><td>Dcy</td><td>Dcy</td><td>Dcy</td><td>Dcy</td><td>Dcy</td><td>Dcy</td></tr>");
  // A type without texts shows the number.
  EXPECT_NE(Row(page, "Attack").find("<td class=\"active\">99</td><td>10</td><td>10</td><td>99</td>"), std::string::npos)
      << Row(page, "Attack");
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
  // The name in the drawing, in its box's hint and in its table's heading.
  EXPECT_EQ(Occurrences(page, "&lt;script&gt;\\x1b[2J&amp;&quot;"), 3u);
  EXPECT_NE(page.find("<pre>Line one\nLine &lt;b&gt;two&lt;/b&gt;\\x07</pre>"), std::string::npos);
}

TEST_F(Sheet, TheDrawingHasABoxPerModuleACurvePerCableAndMarksTheUndescribedType) {
  std::string page = Page(SheetPatchFile());
  EXPECT_EQ(Occurrences(page, "<rect class=\"box"), 3u);
  EXPECT_EQ(Occurrences(page, "<g class=\"cable "), 2u);
  EXPECT_EQ(Occurrences(page, "<g class=\"cable k1 inin\">"), 1u);
  EXPECT_EQ(Occurrences(page, "<g class=\"module unknown\">"), 1u);
  EXPECT_NE(page.find(">type 77 ?</text>"), std::string::npos);
  EXPECT_NE(page.find("1 with an end at no module, not drawn"), std::string::npos);
  // Each box links to its table, which links back.
  EXPECT_NE(page.find("<a href=\"#p-va-m1\">"), std::string::npos);
  EXPECT_NE(page.find("id=\"p-va-m1\"><h3><a href=\"#p-va\""), std::string::npos);
  // The colours shown at first are the description's, and each has its toggle.
  EXPECT_NE(page.find("class=\"toggle t0\" id=\"p-va-t0\" checked>"), std::string::npos);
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
