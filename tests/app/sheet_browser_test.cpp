// Sheets of real files and their index, loaded in headless Chromium: every page loads, every
// in-page link and every link of the index has its target, the drawings hold one box per decoded
// module, each inside its drawing, and a page prints to a PDF.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/Browser.h"
#include "support/FixtureWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TextSearch.h"

namespace ps {
namespace {

using fixtures::Occurrences;

namespace fs = std::filesystem;

// Undoes the percent-encoding of the index's links.
std::string Unescaped(const std::string& url) {
  // Turns "sub%20dir/b%231.pch2.html" into "sub dir/b#1.pch2.html", the name the page has on disk.
  std::string path;
  for (size_t i = 0; i < url.size(); ++i) {
    // Two more characters must follow the percent sign: in "a%20" it is at 1, and 3 < 4 holds. One
    // nearer the end is copied as it stands. Characters that are not hex digits make stoi throw.
    if (url[i] == '%' && i + 2 < url.size()) {
      path.push_back(static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      path.push_back(url[i]);
    }
  }
  return path;
}

// Both tests need Chromium and the corpus, and are skipped, not failed, where either is absent.
// Browser holds the arguments common to all runs; each use copies them and appends its own, so
// they stay unchanged for the next.
class SheetInBrowser : public ::testing::Test {
protected:
  void SetUp() override {
    Chromium = fixtures::FindChromium();
    if (Chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
    Corpus = fixtures::CorpusDirectory();
    if (Corpus.empty()) GTEST_SKIP() << "no corpus";
    Browser = fixtures::HeadlessChromium(Profile.Path().string());
  }
  // Gives the document as Chromium holds it after loading, so what scripts changed is in it. The
  // path goes into the URL unencoded and must hold no "#" or "%". A failed run is noted but
  // doesn't stop the test; the callers' own checks on the text do.
  std::string Dom(const std::string& file) {
    std::vector<std::string> arguments = Browser;
    arguments.insert(arguments.end(), {"--dump-dom", "file://" + file});
    fixtures::TProgramRun run = fixtures::RunCommand(Chromium, arguments, 120);
    EXPECT_EQ(run.Status, 0) << run.Err;
    return run.Out;
  }

  std::string Chromium;
  fs::path Corpus;
  fixtures::TTempDir Profile;
  std::vector<std::string> Browser;
};

TEST_F(SheetInBrowser, PagesAndIndexLoadLinkAndDrawEveryModule) {
  // Patches large and small, a performance, a damaged file.
  fixtures::TTempDir library, out;
  std::vector<std::string> names = {"0002.pch2", "0032.pch2", "0005.prf2", "2787.prf2", "bad/3131.pch2"};
  fs::create_directories(library.Path() / "bad");
  // The link's target is made absolute because a relative one would be resolved from the link's
  // own folder, not from the working directory.
  for (const std::string& name : names)
    if (fs::exists(Corpus / name)) fs::create_symlink(fs::absolute(Corpus / name), library.Path() / name);
  auto sheet = fixtures::RunProgram("patchscope", {"sheet", "-o", out.Path().string(), library.Path().string()});
  // One damaged file is enough for status 1, yet the pages of the others and the index must still
  // be written, as the checks below require.
  ASSERT_EQ(sheet.Status, 1) << sheet.Err;  // the damaged file

  std::string index = Dom(out.File("index.html"));
  ASSERT_NE(index.find("<table id=\"files\">"), std::string::npos) << "the index did not load";
  std::vector<std::string> pages;
  // The links are encoded for a URL, so they are decoded before they are looked up on disk or used
  // as page names.
  for (const std::string& href : fixtures::AttributeValues(index, "href")) {
    EXPECT_TRUE(fs::exists(out.Path() / Unescaped(href))) << href;
    pages.push_back(Unescaped(href));
  }
  // Five files less the damaged one, which gets no link.
  EXPECT_EQ(pages.size(), 4u);

  for (const std::string& page : pages) {
    std::string dom = Dom(out.File(page));
    ASSERT_NE(dom.find("<svg class=\"drawing\""), std::string::npos) << page << ": no drawing";
    // The insert fails on an id seen before, so this both gathers the link targets and proves them
    // unique within the page.
    std::set<std::string> ids;
    for (const std::string& id : fixtures::AttributeValues(dom, "id")) EXPECT_TRUE(ids.insert(id).second) << page << ": " << id;
    // Each link of a page must be "#" and an id of that same page; a bare "#" or a link to another
    // file fails.
    for (const std::string& href : fixtures::AttributeValues(dom, "href"))
      EXPECT_TRUE(href.size() > 1 && href[0] == '#' && ids.count(href.substr(1)) == 1) << page << ": " << href;
    for (const std::string& id : fixtures::AttributeValues(dom, "for")) EXPECT_EQ(ids.count(id), 1u) << page << ": " << id;

    // As many boxes as the JSON document has modules, over both areas and every slot.
    std::string source = (library.Path() / page.substr(0, page.size() - 5)).string();
    auto json = fixtures::RunProgram("patchscope", {"dump", "--format", "json", source});
    nlohmann::json document = nlohmann::json::parse(json.Out);
    std::vector<nlohmann::json> patches;
    // In a performance the modules are counted in the patches of its slots; any other file has the
    // one patch.
    if (document["performance"].is_object())
      for (const auto& slot : document["performance"]["slots"]) patches.push_back(slot["patch"]);
    else
      patches.push_back(document["patch"]);
    size_t modules = 0;
    for (const auto& patch : patches)
      for (const auto& area : patch["areas"])
        if (area["moduleList"].is_object()) modules += area["moduleList"]["modules"].size();
    EXPECT_EQ(Occurrences(dom, "<rect class=\"box"), modules) << page;
  }

  std::string pdf = out.File("0032.pdf");
  // Starts again from the common arguments, without those Dom adds, since this run prints instead
  // of dumping.
  std::vector<std::string> print = Browser;
  print.insert(print.end(), {"--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + out.File("0032.pch2.html")});
  fixtures::TProgramRun printed = fixtures::RunCommand(Chromium, print, 120);
  ASSERT_EQ(printed.Status, 0) << printed.Err;
  fixtures::Bytes bytes = fixtures::ReadFile(pdf);
  // A PDF of a few bytes would pass the signature check below, so a size is asked for as well.
  ASSERT_GT(bytes.size(), 10000u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), "%PDF-");
}

// Measures, once the page has loaded, every module's box on the screen against its drawing's, and
// notes any script error: the body's data-checked says "MODULES OUTSIDE...", data-errors the errors.
const char* const kBoxCheck = R"js(<script>
addEventListener("error", e => document.body.dataset.errors = (document.body.dataset.errors || "") + e.message + ";");
addEventListener("load", () => {
  let modules = 0, outside = [];
  for (const svg of document.querySelectorAll("svg.drawing")) {
    const frame = svg.getBoundingClientRect();
    for (const module of svg.querySelectorAll("g.module")) {
      const box = module.getBoundingClientRect();
      ++modules;
      if (box.width == 0 || box.left < frame.left - 0.5 || box.top < frame.top - 0.5 ||
          box.right > frame.right + 0.5 || box.bottom > frame.bottom + 0.5)
        outside.push(module.dataset.area + ":" + module.dataset.index);
    }
  }
  document.body.dataset.checked = modules + " " + outside.join(",");
});
</script>)js";

TEST_F(SheetInBrowser, PanelDrawingsLoadWithoutErrorsAndEveryModuleLiesInsideItsDrawing) {
  // Dense patches, a performance.
  fixtures::TTempDir out;
  std::vector<std::string> names = {"0196.pch2", "0379.pch2", "0032.pch2", "0005.prf2"};
  std::vector<std::string> paths;
  for (const std::string& name : names)
    if (fs::exists(Corpus / name)) paths.push_back((Corpus / name).string());
  // With none of these files in the corpus the loop below would check nothing and pass.
  ASSERT_FALSE(paths.empty());
  std::vector<std::string> arguments = {"sheet", "-o", out.Path().string()};
  arguments.insert(arguments.end(), paths.begin(), paths.end());
  auto sheet = fixtures::RunProgram("patchscope", arguments);
  ASSERT_EQ(sheet.Status, 0) << sheet.Err;
  for (const std::string& path : paths) {
    std::string name = fs::path(path).filename().string();
    std::string page = fixtures::ReadText(out.File(name + ".html"));
    // The open-ended text counts both "module" and "module panel" groups, the same ones that
    // g.module selects in the script.
    size_t modules = Occurrences(page, "<g class=\"module");
    ASSERT_GT(modules, 0u) << name;
    // Goes in before the last closing body tag, so the listeners are set while the page is still
    // being parsed and the load event is yet to come.
    page.insert(page.rfind("</body>"), kBoxCheck);
    // The check runs in a copy beside the page, which itself stays as the command wrote it.
    std::string checked = out.File(name + ".checked.html");
    fixtures::WriteFile(checked, fixtures::Bytes(page.begin(), page.end()));
    std::string dom = Dom(checked);
    // The attribute appears only once an error is noted. The script's own text says
    // dataset.errors, so it doesn't match this search.
    EXPECT_EQ(dom.find("data-errors="), std::string::npos) << name;
    std::vector<std::string> result = fixtures::AttributeValues(dom, "data-checked");
    // The load listener sets the attribute; no value means it never ran, which must not pass for a
    // page without faults.
    ASSERT_EQ(result.size(), 1u) << name << ": the check did not run";
    // The text is the count, a blank and the list of modules outside. Twelve modules all inside
    // give "12 ", hence the blank at the end; one outside would give something like "12 VA:3". The
    // count also shows that the browser found as many groups as the text has.
    EXPECT_EQ(result[0], std::to_string(modules) + " ") << name << ": modules outside their drawing";
  }
}

}  // namespace
}  // namespace ps
