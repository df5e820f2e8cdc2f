// Loads the generated reference document in headless Chromium: the page must load, every in-page
// link must have its target, and a screenshot is kept in the build tree for a look by eye.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/HtmlCommand.h"
#include "common/AppEnvironment.h"
#include "support/Browser.h"
#include "support/FixtureWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

TEST(HtmlInBrowser, DocumentLoadsAndEveryInPageLinkHasItsTarget) {
  std::string chromium = fixtures::FindChromium();
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";

  fs::path folder = fs::path(ApplicationDirectory()) / "html-check";
  fs::create_directories(folder);
  std::string document = (folder / "module_table.html").string();
  TStringsSink sink;
  // Knowledge and templates are given as relative paths, so the test must run in the directory
  // that holds both folders.
  TKnowledgeFiles knowledge("info");
  THtmlCommand(knowledge, sink).Run({document, "templates"});
  ASSERT_EQ(sink.Lines.back(), "Done");
  // "Done" also ends a failed run, so the count decides: three load lines, the output line and
  // "Done" make five. A failure while writing adds an exception line before "Done", which is the
  // one printed here.
  ASSERT_EQ(sink.Lines.size(), 5u) << sink.Lines[sink.Lines.size() - 2];

  // Both browser runs use this profile, so it must live until the end of the test.
  fixtures::TTempDir profile;
  std::vector<std::string> browser = fixtures::HeadlessChromium(profile.Path().string());
  std::string url = "file://" + fs::absolute(document).string();

  std::vector<std::string> dump = browser;
  dump.insert(dump.end(), {"--dump-dom", url});
  fixtures::TProgramRun loaded = fixtures::RunCommand(chromium, dump, 120);
  ASSERT_EQ(loaded.Status, 0) << loaded.Err;
  const std::string& dom = loaded.Out;
  ASSERT_NE(dom.find("<h1>Module reference</h1>"), std::string::npos) << "the page did not load";
  ASSERT_NE(dom.find("id=\"value-types\""), std::string::npos) << "the page is incomplete";

  std::set<std::string> ids;
  // An insert that fails means the id was seen before, which would leave a link to it ambiguous.
  for (const std::string& id : fixtures::AttributeValues(dom, "id")) EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
  std::vector<std::string> hrefs = fixtures::AttributeValues(dom, "href");
  // Without a lower bound, a page in which no links were found would pass the check below.
  EXPECT_GT(hrefs.size(), 1000u);
  // Collects every bad link, so that one failure names them all. "#DelayTime_1" is looked up as
  // "DelayTime_1"; a link that does not start with "#" counts as broken too.
  std::string broken;
  for (const std::string& href : hrefs)
    if (href.empty() || href[0] != '#' || ids.count(href.substr(1)) == 0) broken += " '" + href + "'";
  EXPECT_EQ(broken, "") << "links without a target in the document";

  std::string screenshot = (folder / "module_table.png").string();
  // A picture kept from an earlier run would otherwise satisfy the checks below.
  fs::remove(screenshot);
  std::vector<std::string> shoot = browser;
  shoot.insert(shoot.end(), {"--screenshot=" + screenshot, "--window-size=1280,2000", url});
  fixtures::TProgramRun shot = fixtures::RunCommand(chromium, shoot, 120);
  ASSERT_EQ(shot.Status, 0) << shot.Err;
  EXPECT_TRUE(fs::is_regular_file(screenshot));
  EXPECT_GT(fs::file_size(screenshot), 10000u);
}

}  // namespace
}  // namespace ps
