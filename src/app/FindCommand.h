#pragma once
// `find`: the files of a library that match every condition, as grep finds lines.
#include <optional>
#include <string>
#include <vector>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "app/ReportFormat.h"

namespace ps {

// The conditions as the command line gives them; they are read once the knowledge is.
struct TFindOptions {
  static constexpr auto kFormats = kTextOrJson;

  std::vector<std::string> Paths;
  std::vector<std::string> Modules;
  // "MODULE.PARAM=LOW..HIGH" and "MODULE.PARAM=TEXT", each repeatable.
  std::vector<std::string> Params, Texts;
  // "MODULE" or "MODULE:PARAM"; control change numbers. Each repeatable.
  std::vector<std::string> Knobs, Controllers;
  std::optional<std::string> ModuleCount, MinModules, MaxModules, Category, Voices, MonoPoly, CableColour, Name,
      Notes, Version, Variation, Label, Tempo;
  bool Morphed = false;
  bool Arpeggiator = false;
  std::optional<bool> Performance;
  bool Damaged = false;
  bool Stopped = false;
  // Paths ended by NUL rather than a line end.
  bool NulSeparated = false;
  TReportFormat Format = TReportFormat::Text;
  // Files decoded at once, each on a thread of its own when more than 1.
  int Jobs = 1;
};

class TFindCommand {
public:
  // The exit status of trouble (a bad condition, a file that failed, output that could not be
  // written); 1 means no file matched.
  static constexpr int kTroubleStatus = 2;

  TFindCommand(TKnowledgeFiles& knowledge, TMessageSink& sink) : FKnowledge(knowledge), FSink(sink) {}

  // The path of every file that matches, in the order of the walk (as JSON: a document per match,
  // with the slot that matched and why). The exit status, as grep's: 0 when a file matched, 1 when
  // none did, 2 on trouble (a bad condition, no knowledge, a file or folder that could not be read;
  // a file that did not load is trouble unless --damaged asks for such files).
  int Run(const TFindOptions& options);

private:
  TKnowledgeFiles& FKnowledge;
  TMessageSink& FSink;
};

}  // namespace ps
