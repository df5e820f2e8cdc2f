#pragma once
// What `find` asks of a file: conditions on the file (its version, its type, whether it loaded,
// whether its decoding stopped early, a performance's tempo) and on its patch (modules, their
// counts and names, the description, cables, notes, values, knobs, controllers, morphs, labels,
// the arpeggiator). A file matches when every condition holds; a performance's patch conditions
// hold when they all hold for one of its slots, whose knobs include the performance's global knobs
// on its parameters.
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "format/KnobAssignments.h"

namespace ps {

class TDisplayRules;
class TModule;
class TModuleKnowledgeTable;
class TPatch;
struct TDecodedFile;

// A count that must lie in Low .. High.
struct TCountRange {
  int Low = 0;
  int High = 1 << 30;
  bool Holds(int count) const { return count >= Low && count <= High; }
};

// Why a file matched: a line per condition, and the slot whose patch did (-1: the file's own).
struct TFindMatch {
  int Slot = -1;
  std::vector<std::string> Reasons;
};

class TFindConditions {
public:
  // The setters take the command line's texts; a text that names nothing raises EConvertError
  // with a message for people.
  // A short or long name of the knowledge (any letter case), or a type number; every one given
  // must be in the patch.
  void AddModule(const std::string& name, const TModuleKnowledgeTable* knowledge);
  void SetModuleCount(const std::string& count);
  void SetMinModules(const std::string& count);
  void SetMaxModules(const std::string& count);
  void SetCategory(const std::string& name);
  // N or LOW..HIGH.
  void SetVoices(const std::string& voices);
  void SetMonoPoly(const std::string& name);
  void SetCableColour(const std::string& name);
  void SetName(const std::string& text);
  void SetNotes(const std::string& pattern);
  void SetVersion(const std::string& version);
  // "MODULE.PARAM=LOW..HIGH" (or =N): a module of the type (its short name) whose parameter or mode
  // of that name (any letter case) holds a stored value in the range, in any variation or the one
  // SetVariation names.
  void AddParam(const std::string& condition, const TModuleKnowledgeTable* knowledge);
  // "MODULE.PARAM=TEXT": the same where the value shows that text exactly, by the display rules
  // (none: the value's number). rules are borrowed.
  void AddText(const std::string& condition, const TModuleKnowledgeTable* knowledge, const TDisplayRules* rules);
  // 1 to 8 or "init": the variation the values are looked at in.
  void SetVariation(const std::string& variation);
  // "MODULE" or "MODULE:PARAM": a knob assigned to a parameter of a module of the type (a name as
  // AddModule takes), or to the parameter of that name (any letter case). Repeatable.
  void AddKnob(const std::string& text, const TModuleKnowledgeTable* knowledge);
  // A controller assignment of that control change number (0 to 127). Repeatable.
  void AddController(const std::string& number);
  // Any morph assignment, in any variation.
  void SetMorphed() { FMorphed = true; }
  // A label of the user's own (of a module's parameter, not of a morph group) that contains the
  // text, in any letter case.
  void SetLabel(const std::string& text);
  // The arpeggiator on in the active variation.
  void SetArpeggiator() { FArpeggiator = true; }
  // N or LOW..HIGH: a performance whose master clock is in the range (BPM).
  void SetTempo(const std::string& tempo);
  void SetPerformance(bool performance) { FPerformance = performance; }
  void SetDamaged() { FDamaged = true; }
  void SetStopped() { FStopped = true; }

  // A performance's global knob: its index and what it turns.
  using TGlobalKnob = std::pair<int, TKnob>;

  // Whether the file matches, and why.
  bool Match(const TDecodedFile& file, TFindMatch& match) const;
  // Whether a file that failed to load is what is asked for (--damaged), not trouble.
  bool WantsDamaged() const { return FDamaged; }

private:
  struct TModuleCondition {
    std::string Given;
    std::vector<int> TypeIds;
  };
  // A value of one parameter or mode of a module type, in a range of stored values or as a text.
  struct TValueCondition {
    std::string Given;
    int TypeId = 0;
    bool IsMode = false;
    int Index = 0;
    std::string Name;
    TCountRange Range;
    std::optional<std::string> Text;
  };
  // The type, the parameter and what follows "=" of "MODULE.PARAM=...".
  static TValueCondition ReadValueCondition(const std::string& condition, const char* option,
                                            const TModuleKnowledgeTable* knowledge, std::string& value);
  // A knob on a parameter of a module type: by type id, the parameter's index or -1 for any.
  struct TKnobCondition {
    std::string Given;
    std::vector<std::pair<int, int>> Params;
  };
  // Where the module holds the value: "VA module 3 'Osc' (OscB): Wave = Saw (2) in variation 1".
  std::string FindValue(const TValueCondition& condition, const TModule& module, int location, const TPatch& patch) const;
  bool HasPatchConditions() const;
  // globalKnobs: the global knobs that name parameters of the patch, a performance's slot, or none.
  bool MatchPatch(const TPatch& patch, const std::vector<TGlobalKnob>* globalKnobs,
                  std::vector<std::string>& reasons) const;
  bool MatchControls(const TPatch& patch, const std::vector<TGlobalKnob>* globalKnobs,
                     std::vector<std::string>& reasons) const;

  std::vector<TModuleCondition> FModules;
  std::vector<TKnobCondition> FKnobs;
  std::vector<int> FControllers;
  bool FMorphed = false;
  std::optional<std::string> FLabel;  // in lower case
  bool FArpeggiator = false;
  std::optional<TCountRange> FTempo;
  std::vector<TValueCondition> FValues;
  std::optional<int> FVariation;
  const TDisplayRules* FRules = nullptr;
  std::optional<TCountRange> FModuleCount;
  std::optional<int> FCategory;
  std::optional<TCountRange> FVoices;
  std::optional<int> FMonoPoly;
  std::optional<int> FCableColour;
  std::optional<std::string> FName;  // in lower case
  std::optional<std::regex> FNotes;
  std::string FNotesPattern;
  std::optional<int> FVersion;
  std::optional<bool> FPerformance;
  bool FDamaged = false;
  bool FStopped = false;
};

}  // namespace ps
