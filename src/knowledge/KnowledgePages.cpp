/*
 * Sorts module entries into a fixed set of named pages, each entry into the slot its PageIndex
 * gives. BuildKnowledgePages drops the old set, creates a new one and hands it the table's
 * entries; the set finds the page by name and the page files the entry. Pages hold the entries by
 * plain pointer and do not free them, so the entries must outlive the pages.
 */
#include "knowledge/KnowledgePages.h"

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextCompare.h"

namespace ps {
namespace {

const char* const kPageNames[] = {"In/Out", "Note", "Osc",   "LFO",    "Rnd",    "Env",   "Filter", "FX",
                                  "Delay",  "Shaper", "Level", "Mixer", "Switch", "Logic", "Seq",    "MIDI"};

// The static is created on the first call, so it does not depend on the order in which other
// globals are initialised.
std::unique_ptr<TKnowledgePages>& GlobalPages() {
  static std::unique_ptr<TKnowledgePages> pages;
  return pages;
}

}  // namespace

TModuleKnowledge* TKnowledgePage::GetModule(int index) const {
  if (index < 0 || index >= GetCount())
    throw EAssertionFailed(Format("TKnowledgePage.GetModule : Invalid knowledge index (%d)", index));
  if (FSlots[index] == nullptr)
    throw EAssertionFailed(Format("TKnowledgePage.GetModule : some knowledge (index %d) not present ...", index));
  return FSlots[index];
}

void TKnowledgePage::AddKnowledge(TModuleKnowledge* knowledge) {
  if (knowledge == nullptr) throw EAssertionFailed("TKnowledgePage.AddKnowledge : parameter 'aKnowledge' not assigned");
  // This comparison is exact while FindPage ignores case: an entry for "osc" reaches the page
  // "Osc" and is refused here.
  if (FName != knowledge->Page)
    throw EAssertionFailed("TKnowledgePage.AddKnowledge : 'aKnowledge' about to be inserted into a wrong page");
  for (const TModuleKnowledge* filed : FSlots)
    if (filed != nullptr && filed->PageIndex == knowledge->PageIndex)
      throw EAssertionFailed(
          Format("TKnowledgePage.AddKnowledge : aKnowledge.PageIndex (%d) not unique", knowledge->PageIndex));
  // A negative index must stop here, because the resize below would not make room for it.
  if (knowledge->PageIndex < 0) throw ERangeError();
  // PageIndex 5 on a page of 2 slots grows it to 6; slots 2 to 4 stay null, and GetModule raises
  // for them until they are filled.
  if (GetCount() - 1 < knowledge->PageIndex) FSlots.resize(static_cast<size_t>(knowledge->PageIndex) + 1, nullptr);
  FSlots[knowledge->PageIndex] = knowledge;
}

TKnowledgePages::TKnowledgePages() {
  for (const char* name : kPageNames) AddPage(name);
  // Locking comes after the built-in names are added; from then on AddPage raises.
  FLocked = true;
}

TKnowledgePage* TKnowledgePages::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount())
    throw EAssertionFailed(Format("TKnowledgePages.GetModuleCount : invalid page index (%d)", index));
  if (FPages[index] == nullptr)
    throw EAssertionFailed(Format("TKnowledgePages.GetModuleCount : page (index %d) not present or <nil>", index));
  return FPages[index].get();
}

TKnowledgePage* TKnowledgePages::FindPage(const std::string& name) const {
  for (int i = 0; i < GetPageCount(); ++i) {
    TKnowledgePage* page = GetPage(i);
    if (SameText(page->Name(), name)) return page;
  }
  throw EAssertionFailed(Format("TKnowledgePages.GetModuleCount : some page (name '%s') not present", name));
}

void TKnowledgePages::AddPage(const std::string& name) {
  if (FLocked) throw EAssertionFailed("TKnowledgePages.AddPage : Add's are locked");
  FPages.push_back(std::make_unique<TKnowledgePage>(name));
}

void TKnowledgePages::AddKnowledge(TModuleKnowledge* knowledge) {
  if (knowledge == nullptr) throw EAssertionFailed("TKnowledgePages.AddKnowledge : can't add <nil> knowledge");
  FindPage(knowledge->Page)->AddKnowledge(knowledge);
}

void BuildKnowledgePages(const TModuleKnowledgeTable* table) {
  if (table == nullptr) return;
  // Page pointers obtained before this call are invalid afterwards.
  FreeKnowledgePages();
  GlobalPages() = std::make_unique<TKnowledgePages>();
  for (int i = 0; i < table->GetCount(); ++i) {
    TModuleKnowledge* knowledge = table->GetKnowledge(i);
    if (knowledge != nullptr) GlobalPages()->AddKnowledge(knowledge);
  }
}

void FreeKnowledgePages() { GlobalPages().reset(); }

TKnowledgePages* KnowledgePages() { return GlobalPages().get(); }

}  // namespace ps
