#pragma once
// What `find` asks of a file: conditions on the file (its version, its type, whether it loaded,
// whether its decoding stopped early) and on its patch (modules, their counts and names, the
// description, cables, notes). A file matches when every condition holds; a performance's patch
// conditions hold when they all hold for one of its slots.
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace ps {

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
  void SetPerformance(bool performance) { FPerformance = performance; }
  void SetDamaged() { FDamaged = true; }
  void SetStopped() { FStopped = true; }

  // Whether the file matches, and why.
  bool Match(const TDecodedFile& file, TFindMatch& match) const;
  // Whether a file that failed to load is what is asked for (--damaged), not trouble.
  bool WantsDamaged() const { return FDamaged; }

private:
  struct TModuleCondition {
    std::string Given;
    std::vector<int> TypeIds;
  };
  bool HasPatchConditions() const;
  bool MatchPatch(const TPatch& patch, std::vector<std::string>& reasons) const;

  std::vector<TModuleCondition> FModules;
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
