#pragma once
// The two knowledge files of an info folder and the snapshot of the tables last read from them.
// Every command that needs knowledge reads both files anew, so edits take effect at the next
// command; whoever holds an earlier snapshot keeps it.
#include <functional>
#include <memory>
#include <string>

#include "app/KnowledgeSnapshot.h"
#include "app/MessageSink.h"

namespace ps {

// What a command reads beside the two knowledge files: the display rules, for the texts of
// values, and the panel layouts, for drawings.
struct TKnowledgeExtras {
  bool DisplayRules = false;
  bool Panels = false;
};

class TKnowledgeFiles {
public:
  explicit TKnowledgeFiles(const std::string& infoDirectory);

  // Reads both files into new tables and rebuilds the knowledge pages, with the progress lines;
  // raises on failure. A table whose file fails to read keeps the one read before.
  void Load(TMessageSink& sink);

  // The display rules (display_table.txt and display_tables.txt) and the panel layouts
  // (panel_table.txt), for the commands that show values as texts or draw panels: each read anew
  // into a new snapshot. A missing file is no error: the run says once that values are shown as
  // numbers, or modules drawn as boxes. A damaged file raises as the other knowledge files do.
  void LoadDisplayRules(TMessageSink& sink);
  void LoadPanels(TMessageSink& sink);
  // Those of extras.
  void LoadExtras(TMessageSink& sink, const TKnowledgeExtras& extras);

  // The tables last read; never none, but empty before the first reading.
  std::shared_ptr<const TKnowledgeSnapshot> Snapshot() const { return FSnapshot; }
  const TModuleKnowledgeTable* ModuleTable() const { return FSnapshot->ModuleTable(); }
  const TParamKnowledgeTable* ParamTable() const { return FSnapshot->ParamTable(); }
  // Each makes a new snapshot with the table given and the other tables of the current one.
  void SetModuleKnowledgeTable(std::shared_ptr<const TModuleKnowledgeTable> table);
  void SetParamKnowledgeTable(std::shared_ptr<const TParamKnowledgeTable> table);

  const std::string& ModuleFileName() const { return FModuleKnowledgeFileName; }
  const std::string& ParamFileName() const { return FParamKnowledgeFileName; }

private:
  std::string FModuleKnowledgeFileName;
  std::string FParamKnowledgeFileName;
  std::string FInfoDirectory;
  std::shared_ptr<const TKnowledgeSnapshot> FSnapshot = std::make_shared<const TKnowledgeSnapshot>();
  // The program's knowledge pages refer into this table: it stays while they do, whichever snapshot
  // is current.
  std::shared_ptr<const TModuleKnowledgeTable> FPagesTable;
};

// The frame of the commands that read the knowledge and end in "Done": the messages emptied, the
// knowledge read, the work done, "Exception : ..." when a step fails, then "Done". The exit
// status: 1 after a failure.
int RunWithKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const std::function<void()>& work);

}  // namespace ps
