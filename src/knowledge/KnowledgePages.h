#pragma once
// Module types grouped into the 16 pages of the documentation, each in PageIndex order.
#include <memory>
#include <string>
#include <vector>

#include "knowledge/ModuleKnowledge.h"
#include "knowledge/ModuleKnowledgeTable.h"

namespace ps {

class TKnowledgePage {
public:
  explicit TKnowledgePage(std::string name) : FName(std::move(name)) {}

  const std::string& Name() const { return FName; }
  // The highest PageIndex added plus one.
  int GetCount() const { return static_cast<int>(FSlots.size()); }
  // Assertion failures for an index outside the slots or an empty slot.
  TModuleKnowledge* GetModule(int index) const;
  // Files the entry into slot PageIndex; assertion failures for a missing entry, a wrong page or a
  // PageIndex already taken.
  void AddKnowledge(TModuleKnowledge* knowledge);

private:
  std::string FName;
  std::vector<TModuleKnowledge*> FSlots;
};

class TKnowledgePages {
public:
  TKnowledgePages();

  int GetPageCount() const { return static_cast<int>(FPages.size()); }
  TKnowledgePage* GetPage(int index) const;
  // Without regard to ASCII letter case.
  TKnowledgePage* FindPage(const std::string& name) const;
  void AddPage(const std::string& name);
  void AddKnowledge(TModuleKnowledge* knowledge);

private:
  std::vector<std::unique_ptr<TKnowledgePage>> FPages;
  bool FLocked = false;
};

// Replaces the program-wide pages by pages built from table; with no table nothing happens.
void BuildKnowledgePages(const TModuleKnowledgeTable* table);
void FreeKnowledgePages();
// The program-wide pages, or none before the first build.
TKnowledgePages* KnowledgePages();

}  // namespace ps
