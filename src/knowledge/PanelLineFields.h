#pragma once
// The fields of one line of the panel table file, read left to right: single blanks separate
// them. A fault raises EKnParser with the line and the column of the field at fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/Panel.h"

namespace ps {

// A keyword of the file and the value it stands for.
template <typename T>
struct TPanelName {
  std::string_view Name;
  T Value;
};

class TPanelLineFields {
public:
  TPanelLineFields(std::string_view text, int32_t line, const std::string& fileName)
      : FText(text), FLine(line), FFileName(fileName) {}

  // The next field; "<what> expected" when none is left.
  std::string_view ReadWord(std::string_view what);
  // Digits within the int32 range; "Integer expected (<what>)" otherwise.
  int32_t ReadInteger(std::string_view what);
  // pN or mN.
  TPanelRef ReadRef();
  // '-' for none, or refs with commas between them.
  std::vector<TPanelRef> ReadRefList();
  // One of the names; "<What> expected" or "Unknown <what> '<field>'" otherwise.
  template <typename T, size_t N>
  T ReadChoice(const TPanelName<T> (&names)[N], std::string_view what) {
    std::string_view word = NextField();
    for (const TPanelName<T>& name : names)
      if (name.Name == word) return name.Value;
    ChoiceError(what, word);
  }
  // All the line holds after the separator, blanks and all; empty when nothing is left.
  std::string_view ReadRest();
  // "End of line expected" when anything is left.
  void ReadEnd();

  // At the column of the field read last, or of the place where a missing one was looked for.
  [[noreturn]] void Error(std::string_view message) const { ErrorAt(FFieldStart, message); }

private:
  // Steps over the blank before any field but the first.
  void SkipSeparator();
  // The field from here to the next blank, empty when none is left; sets FFieldStart.
  std::string_view NextField();
  TPanelRef RefAt(std::string_view text, size_t offset) const;
  // "<What> expected" for an empty word, "Unknown <what> '<word>'" for another.
  [[noreturn]] void ChoiceError(std::string_view what, std::string_view word) const;
  [[noreturn]] void ErrorAt(size_t offset, std::string_view message) const;

  std::string_view FText;
  int32_t FLine;
  const std::string& FFileName;
  size_t FPosition = 0;
  size_t FFieldStart = 0;
};

}  // namespace ps
