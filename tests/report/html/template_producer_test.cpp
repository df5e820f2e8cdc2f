/*
 * Checks how a template is expanded: a handler's answer replaces each closed <#name> tag, and the
 * text around the tags is copied. Two tests pass the template as a string to the static Expand.
 * The other two go through a file, which SetHTMLFile names and Content reads. The recording
 * handler gives predictable answers and logs the names, so both the output and the calls can be
 * compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/html/TemplateProducer.h"
#include "common/Errors.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps {
namespace {

// Answers every tag with its name in braces and keeps the names it was asked for.
struct TRecordingHandler {
  std::vector<std::string> Names;
  TTemplateProducer::TTagHandler Handler() {
    // The lambda keeps a pointer to this object, so the object must outlive the handler it
    // returns.
    return [this](const std::string& name) {
      Names.push_back(name);
      return "{" + name + "}";
    };
  }
};

void WriteText(const std::string& fileName, const std::string& text) {
  fixtures::WriteFile(fileName, fixtures::Bytes(text.begin(), text.end()));
}

TEST(TemplateProducer, ReplacesTagsAndCopiesEverythingElse) {
  struct TCase {
    std::string Template;
    std::string Expected;
    std::vector<std::string> Names;
  };
  const TCase cases[] = {
      {"", "", {}},
      {"no tags < # > <", "no tags < # > <", {}},
      {"a<#x>b<#y>c", "a{x}b{y}c", {"x", "y"}},
      {"<#Module_Name>", "{Module_Name}", {"Module_Name"}},
      // Parameters end at the first ">" and are not passed on.
      {"<#tag p1 p2=\"v\">!", "{tag}!", {"tag"}},
      {"<#tab\tp><#cr\rp><#lf\np>", "{tab}{cr}{lf}", {"tab", "cr", "lf"}},
      {"<#>", "{}", {""}},
      {"<# x>", "{}", {""}},
      // The first ">" ends the tag, even inside what looks like a nested tag.
      {"<#a <#b>c>", "{a}c>", {"a"}},
      // An unclosed tag and the rest of the text are copied unchanged.
      {"a<#x", "a<#x", {}},
      {"<#x>b<#y c", "{x}b<#y c", {"x"}},
      {"<", "<", {}},
      {"<#", "<#", {}},
  };
  for (const TCase& c : cases) {
    // Names only grows, so each case needs a fresh recorder.
    TRecordingHandler handler;
    EXPECT_EQ(TTemplateProducer::Expand(c.Template, handler.Handler()), c.Expected) << c.Template;
    EXPECT_EQ(handler.Names, c.Names) << c.Template;
  }
}

TEST(TemplateProducer, PutsAnswersInPlaceWithoutScanningThem) {
  int calls = 0;
  auto handler = [&calls](const std::string&) {
    ++calls;
    // The answer looks like a tag itself: scanning it again would call the handler a second time
    // and raise calls above 1.
    return std::string("<#again>");
  };
  EXPECT_EQ(TTemplateProducer::Expand("[<#x>]", handler), "[<#again>]");
  EXPECT_EQ(calls, 1);
}

TEST(TemplateProducer, ReadsItsFileAtEveryExpansion) {
  fixtures::TTempDir dir;
  TTemplateProducer producer;
  producer.SetHTMLFile(dir.File("t.html"));
  TRecordingHandler handler;
  WriteText(producer.HTMLFile(), "one <#a>");
  EXPECT_EQ(producer.Content(handler.Handler()), "one {a}");
  // Same producer, new file text: a template kept from the first Content would give "one {a}"
  // again.
  WriteText(producer.HTMLFile(), "two <#b>");
  EXPECT_EQ(producer.Content(handler.Handler()), "two {b}");
}

TEST(TemplateProducer, FileThatCannotBeReadRaisesAFileOpenError) {
  fixtures::TTempDir dir;
  TRecordingHandler handler;
  // The second path exists but is a directory, so checking for existence alone would not catch it.
  for (const std::string& fileName : {dir.File("missing.html"), dir.Path().string()}) {
    TTemplateProducer producer;
    producer.SetHTMLFile(fileName);
    try {
      producer.Content(handler.Handler());
      // Reached only when Content throws nothing; an exception of another type leaves the test and
      // fails it.
      ADD_FAILURE() << fileName << " was read";
    } catch (const EFOpenError& error) {
      EXPECT_NE(std::string(error.what()).find(fileName), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace ps
