/*
 * Reads the knowledge tables of an info folder into snapshots that are replaced as a whole and not
 * altered in place. Each setter copies the current snapshot, exchanges one table pointer and makes
 * the copy current. Load checks that both knowledge files are there before it replaces anything,
 * then reads the modules, then the parameters, and builds the pages from the new module table.
 * Display rules and panels come in through calls of their own and may be absent. RunWithKnowledge
 * puts Load and a command's work into one frame that turns exceptions into messages and an exit
 * status.
 */
#include "app/KnowledgeFiles.h"

#include <exception>
#include <filesystem>

#include "app/FileMessages.h"
#include "common/AppEnvironment.h"
#include "common/Errors.h"
#include "knowledge/KnowledgePages.h"

namespace ps {

TKnowledgeFiles::TKnowledgeFiles(const std::string& infoDirectory)
    : FModuleKnowledgeFileName(JoinPath(infoDirectory, "module_table.txt")),
      FParamKnowledgeFileName(JoinPath(infoDirectory, "param_table.txt")),
      FInfoDirectory(infoDirectory) {}

namespace {

// A new snapshot: the current one with one part changed.
template <typename TChange>
std::shared_ptr<const TKnowledgeSnapshot> Changed(const TKnowledgeSnapshot& current, TChange change) {
  // Copies four shared pointers, not the tables behind them, so the unchanged tables are shared by
  // both snapshots.
  TKnowledgeSnapshot next = current;
  change(next);
  return std::make_shared<const TKnowledgeSnapshot>(std::move(next));
}

// Whether every file of a kind is there; if not, the run says so once: "patchscope: no display
// file info/display_table.txt: values are shown as numbers".
bool Present(std::initializer_list<std::string> fileNames, TMessageSink& sink, std::string_view kind,
             std::string_view without) {
  // With an error code the check does not throw; a path that cannot be examined counts as absent.
  std::error_code error;
  for (const std::string& fileName : fileNames)
    if (!std::filesystem::exists(fileName, error)) {
      // Returns at the first absent file, so a kind with two files still gets a single note.
      sink.AddNote(Format("patchscope: no %s file %s: %s", kind, fileName, without));
      return false;
    }
  return true;
}

}  // namespace

void TKnowledgeFiles::SetModuleKnowledgeTable(std::shared_ptr<const TModuleKnowledgeTable> table) {
  FSnapshot = Changed(*FSnapshot, [&](TKnowledgeSnapshot& next) { next.Modules = std::move(table); });
}

void TKnowledgeFiles::SetParamKnowledgeTable(std::shared_ptr<const TParamKnowledgeTable> table) {
  FSnapshot = Changed(*FSnapshot, [&](TKnowledgeSnapshot& next) { next.Params = std::move(table); });
}

void TKnowledgeFiles::LoadDisplayRules(TMessageSink& sink) {
  std::string rows = JoinPath(FInfoDirectory, "display_table.txt");
  std::string tables = JoinPath(FInfoDirectory, "display_tables.txt");
  std::shared_ptr<const TDisplayRules> rules;
  // The two files are used together: if either is absent, rules stays null and replaces the rules
  // of an earlier reading. If the constructor throws, the snapshot is not reached and keeps its
  // earlier rules.
  if (Present({rows, tables}, sink, "display", "values are shown as numbers")) rules = std::make_shared<const TDisplayRules>(rows, tables);
  FSnapshot = Changed(*FSnapshot, [&](TKnowledgeSnapshot& next) { next.Display = std::move(rules); });
}

void TKnowledgeFiles::LoadExtras(TMessageSink& sink, const TKnowledgeExtras& extras) {
  // An extra that was not asked for is left as the current snapshot has it, not reset.
  if (extras.DisplayRules) LoadDisplayRules(sink);
  if (extras.Panels) LoadPanels(sink);
}

void TKnowledgeFiles::LoadPanels(TMessageSink& sink) {
  std::string fileName = JoinPath(FInfoDirectory, "panel_table.txt");
  std::shared_ptr<const TPanelTable> panels;
  if (Present({fileName}, sink, "panel", "modules are drawn as boxes")) panels = std::make_shared<const TPanelTable>(fileName);
  FSnapshot = Changed(*FSnapshot, [&](TKnowledgeSnapshot& next) { next.Panels = std::move(panels); });
}

int RunWithKnowledge(TKnowledgeFiles& knowledge, TMessageSink& sink, const std::function<void()>& work) {
  sink.ClearMessages();
  int status = 0;
  try {
    // Inside the try block, so a failed reading skips the work and is reported the same way as a
    // failure of the work itself.
    knowledge.Load(sink);
    work();
  } catch (const EInOutError& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    // Only this exception type adds a note to the message; both handlers then go on to "Done" with
    // status 1.
    sink.AddNote(CannotWriteMessage(error));
    status = 1;
  } catch (const std::exception& error) {
    sink.AddMessageFmt("Exception : %s", error.what());
    status = 1;
  }
  sink.AddMessage("Done");
  return status;
}

void TKnowledgeFiles::Load(TMessageSink& sink) {
  std::error_code error;
  // A folder of the right name fails this test too, which is why the notes below tell an absent
  // file from one that is not regular.
  if (!std::filesystem::is_regular_file(FModuleKnowledgeFileName, error) ||
      !std::filesystem::is_regular_file(FParamKnowledgeFileName, error)) {
    sink.AddMessageFmt("Can't find moduleKnowledge file : '%s', or", FModuleKnowledgeFileName);
    sink.AddMessageFmt("can't find paramKnowledge file : '%s', operation aborted", FParamKnowledgeFileName);
    for (const std::string* fileName : {&FModuleKnowledgeFileName, &FParamKnowledgeFileName}) {
      if (!std::filesystem::exists(*fileName, error))
        sink.AddNote(Format("patchscope: missing knowledge file %s", *fileName));
      else if (!std::filesystem::is_regular_file(*fileName, error))
        sink.AddNote(Format("patchscope: knowledge file %s: not a regular file", *fileName));
    }
    throw EAbort();
  }
  sink.AddMessage("Reading module knowledge ... ");
  // The table is complete before the setter runs, so a file that fails to read leaves the snapshot
  // as it was. If only the parameter file fails later, the new module table stays current beside
  // the earlier parameter table.
  SetModuleKnowledgeTable(std::make_shared<const TModuleKnowledgeTable>(FModuleKnowledgeFileName));
  // ModuleTable() already gives the table just set, so the warnings concern this reading.
  for (const TModuleKnowledgeTable::TDuplicate& duplicate : ModuleTable()->Duplicates)
    sink.AddNote(Format("patchscope: %s:%d: warning: module type %d is defined again (first at line %d); the first "
                        "entry is used",
                        FModuleKnowledgeFileName, duplicate.Line, duplicate.ModuleType, duplicate.FirstLine));
  sink.AddMessage("Reading param knowledge ... ");
  SetParamKnowledgeTable(std::make_shared<const TParamKnowledgeTable>(FParamKnowledgeFileName));
  sink.AddMessage("Creating paged knowledge ... ");
  // The build replaces the pages before it fills them, also when it fails on the way.
  FPagesTable = FSnapshot->Modules;
  BuildKnowledgePages(ModuleTable());
}

}  // namespace ps
