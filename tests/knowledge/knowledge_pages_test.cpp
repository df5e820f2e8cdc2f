/*
 * Checks how module entries are filed into the sixteen fixed pages, by page name and page index,
 * and which message each kind of misuse gives. Small tables are made in memory from name and index
 * pairs, then filed either through a local TKnowledgePages or through BuildKnowledgePages, which
 * sets the global pages. Failures are turned into strings so that they can be compared with the
 * expected texts in a table. The last test files the shipped module table and looks for gaps.
 */
#include "knowledge/KnowledgePages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "common/Errors.h"
#include "knowledge/KnowledgeFixtures.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {
namespace {

struct TEntry {
  std::string Page;
  int PageIndex;
};

// Only the page and its index matter to these tests; the other fields are fillers, with type ids
// counting up from 1 to keep them distinct. The table owns the entries, so it has to outlive their
// use through the pages.
std::unique_ptr<TModuleKnowledgeTable> TableOf(const std::vector<TEntry>& entries) {
  auto table = std::make_unique<TModuleKnowledgeTable>();
  int moduleType = 1;
  for (const TEntry& entry : entries) {
    auto knowledge = std::make_unique<TModuleKnowledge>();
    knowledge->SetFields(moduleType++, entry.Page, entry.PageIndex, "S", "L", 1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    table->AddKnowledge(std::move(knowledge));
  }
  return table;
}

std::string BuildMessage(const TModuleKnowledgeTable& table) {
  try {
    BuildKnowledgePages(&table);
    return "built";
  } catch (const std::exception& error) {
    return error.what();
  }
}

template <typename Action>
std::string MessageOf(Action action) {
  try {
    action();
    return "no error";
  } catch (const std::exception& error) {
    return error.what();
  }
}

class KnowledgePagesTest : public ::testing::Test {
protected:
  // The built pages are global and would otherwise carry over into the next test, one of which
  // begins by expecting none.
  void TearDown() override { FreeKnowledgePages(); }
};

TEST_F(KnowledgePagesTest, FilingFailures) {
  // Page lookup ignores letter case but the page itself compares names exactly, so "osc" finds the
  // Osc page and is then refused by it, while "Oscillator" already fails the lookup. Two entries
  // may share a page but not an index on it.
  struct {
    std::vector<TEntry> Entries;
    std::string Expected;
  } rows[] = {
      {{{"Osc", 0}, {"Osc", 1}, {"MIDI", 0}}, "built"},
      {{{"osc", 0}}, "TKnowledgePage.AddKnowledge : 'aKnowledge' about to be inserted into a wrong page"},
      {{{"Oscillator", 0}}, "TKnowledgePages.GetModuleCount : some page (name 'Oscillator') not present"},
      {{{"Osc", 5}, {"Osc", 5}}, "TKnowledgePage.AddKnowledge : aKnowledge.PageIndex (5) not unique"},
      {{{"Osc", -1}}, "Range check error"},
  };
  for (const auto& row : rows) {
    auto table = TableOf(row.Entries);
    EXPECT_EQ(BuildMessage(*table), row.Expected);
  }
}

TEST_F(KnowledgePagesTest, SlotsFollowPageIndex) {
  auto table = TableOf({{"LFO", 2}, {"LFO", 0}, {"LFO", 1}, {"Env", 3}});
  TKnowledgePages pages;
  TKnowledgePage* lfo = pages.FindPage("lfo");
  pages.AddKnowledge(table->GetKnowledge(0));
  // One entry has been filed, yet the count is 3: it is the highest index plus one, here 2 + 1,
  // not the number of entries. The two calls after this fill slots 0 and 1.
  EXPECT_EQ(lfo->GetCount(), 3);
  pages.AddKnowledge(table->GetKnowledge(1));
  pages.AddKnowledge(table->GetKnowledge(2));
  pages.AddKnowledge(table->GetKnowledge(3));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(lfo->GetModule(k)->PageIndex, k);

  // Env holds a single entry at index 3, so slots 0 to 2 exist but are empty. That gives index 0
  // another message than 4 and -1, which lie outside the page.
  TKnowledgePage* env = pages.FindPage("Env");
  EXPECT_EQ(env->GetCount(), 4);
  struct {
    std::string Actual;
    std::string Expected;
  } rows[] = {
      {MessageOf([&] { env->GetModule(0); }), "TKnowledgePage.GetModule : some knowledge (index 0) not present ..."},
      {MessageOf([&] { env->GetModule(4); }), "TKnowledgePage.GetModule : Invalid knowledge index (4)"},
      {MessageOf([&] { env->GetModule(-1); }), "TKnowledgePage.GetModule : Invalid knowledge index (-1)"},
      {MessageOf([&] { pages.GetPage(16); }), "TKnowledgePages.GetModuleCount : invalid page index (16)"},
      {MessageOf([&] { pages.AddPage("Extra"); }), "TKnowledgePages.AddPage : Add's are locked"},
      {MessageOf([&] { pages.AddKnowledge(nullptr); }), "TKnowledgePages.AddKnowledge : can't add <nil> knowledge"},
      {MessageOf([&] { env->AddKnowledge(nullptr); }),
       "TKnowledgePage.AddKnowledge : parameter 'aKnowledge' not assigned"},
      {pages.FindPage("midi")->Name(), "MIDI"},
      {pages.FindPage("IN/OUT")->Name(), "In/Out"},
  };
  for (const auto& row : rows) EXPECT_EQ(row.Actual, row.Expected);
}

TEST_F(KnowledgePagesTest, GlobalPagesAreReplacedOnlyByABuildWithATable) {
  EXPECT_EQ(KnowledgePages(), nullptr);
  auto empty = TableOf({});
  BuildKnowledgePages(empty.get());
  TKnowledgePages* first = KnowledgePages();
  ASSERT_NE(first, nullptr);
  const char* names[] = {"In/Out", "Note", "Osc", "LFO", "Rnd", "Env", "Filter", "FX",
                         "Delay", "Shaper", "Level", "Mixer", "Switch", "Logic", "Seq", "MIDI"};
  ASSERT_EQ(first->GetPageCount(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(first->GetPage(i)->Name(), names[i]);
    EXPECT_EQ(first->GetPage(i)->GetCount(), 0);
  }
  // A null table leaves the existing pages in place, down to the same object.
  BuildKnowledgePages(nullptr);
  EXPECT_EQ(KnowledgePages(), first);
  auto one = TableOf({{"Seq", 0}});
  BuildKnowledgePages(one.get());
  ASSERT_NE(KnowledgePages(), nullptr);
  EXPECT_EQ(KnowledgePages()->FindPage("Seq")->GetCount(), 1);
  FreeKnowledgePages();
  EXPECT_EQ(KnowledgePages(), nullptr);
}

TEST_F(KnowledgePagesTest, ShippedFilesBuildEveryPageWithoutGaps) {
  TModuleKnowledgeTable modules(fixtures::ShippedInfoFile("module_table.txt"));
  TParamKnowledgeTable params(fixtures::ShippedInfoFile("param_table.txt"));
  EXPECT_GT(params.GetCount(), 0);
  BuildKnowledgePages(&modules);
  TKnowledgePages* pages = KnowledgePages();
  ASSERT_EQ(pages->GetPageCount(), 16);
  int filed = 0;
  for (int i = 0; i < pages->GetPageCount(); ++i) {
    TKnowledgePage* page = pages->GetPage(i);
    EXPECT_GT(page->GetCount(), 0) << page->Name();
    // GetModule throws on an empty slot, so this finds gaps in the page indexes. Without gaps, the
    // counts of the pages add up to the number of entries, as checked at the end.
    for (int k = 0; k < page->GetCount(); ++k) EXPECT_NO_THROW(page->GetModule(k)) << page->Name() << " " << k;
    filed += page->GetCount();
  }
  EXPECT_EQ(filed, modules.GetCount());
}

}  // namespace
}  // namespace ps
