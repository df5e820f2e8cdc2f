/*
 * Cuts one line of text into fields by moving a position forward, and turns the fields into words,
 * numbers and references. NextField records where each field starts, and the errors take their
 * column from that start, so a check made after a read points at the field just read. The fields
 * are views into the caller's text, which must outlive them.
 */
#include "knowledge/PanelLineFields.h"

#include <algorithm>
#include <climits>

#include "common/Format.h"
#include "knowledge/KnowledgeErrors.h"

namespace ps {
namespace {

constexpr char kSeparator = ' ';

// Accepts plain digits only, so a sign or a blank fails, and value is left unchanged on failure.
bool ToInteger(std::string_view digits, int32_t& value) {
  if (digits.empty()) return false;
  int64_t result = 0;
  for (char digit : digits) {
    if (digit < '0' || digit > '9') return false;
    result = result * 10 + (digit - '0');
    // Checked after each digit, so the 64-bit result cannot overflow however long the field is.
    if (result > INT32_MAX) return false;
  }
  value = static_cast<int32_t>(result);
  return true;
}

std::string Capitalised(std::string_view text) {
  std::string result(text);
  if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
  return result;
}

}  // namespace

void TPanelLineFields::SkipSeparator() {
  // Only one blank is skipped. A second one makes the next field empty, and a blank at the start
  // of the line makes the first field empty.
  if (FPosition > 0 && FPosition < FText.size() && FText[FPosition] == kSeparator) ++FPosition;
}

std::string_view TPanelLineFields::NextField() {
  SkipSeparator();
  FFieldStart = FPosition;
  FPosition = std::min(FText.find(kSeparator, FPosition), FText.size());
  return FText.substr(FFieldStart, FPosition - FFieldStart);
}

std::string_view TPanelLineFields::ReadWord(std::string_view what) {
  std::string_view word = NextField();
  if (word.empty()) Error(Format("%s expected", what));
  return word;
}

int32_t TPanelLineFields::ReadInteger(std::string_view what) {
  int32_t value = 0;
  if (!ToInteger(NextField(), value)) Error(Format("Integer expected (%s)", what));
  return value;
}

TPanelRef TPanelLineFields::RefAt(std::string_view text, size_t offset) const {
  TPanelRef ref;
  // ToInteger fills in the index as part of the check: "p12" gives index 12, while "p" alone fails
  // on its empty digits.
  if (text.empty() || (text[0] != 'p' && text[0] != 'm') || !ToInteger(text.substr(1), ref.Index))
    ErrorAt(offset, "Reference pN or mN expected");
  ref.Kind = text[0] == 'p' ? TPanelRefKind::Param : TPanelRefKind::Mode;
  return ref;
}

TPanelRef TPanelLineFields::ReadRef() {
  std::string_view field = NextField();
  return RefAt(field, FFieldStart);
}

std::vector<TPanelRef> TPanelLineFields::ReadRefList() {
  std::string_view list = ReadWord("References ('-' for none)");
  std::vector<TPanelRef> refs;
  if (list == "-") return refs;
  for (size_t start = 0;;) {
    size_t comma = std::min(list.find(',', start), list.size());
    // The offset counts from the start of the line: with "p1,m2" starting at offset 10, the second
    // reference is at 13, reported as column 14. An empty part, as in "p1,,m2", fails in RefAt.
    refs.push_back(RefAt(list.substr(start, comma - start), FFieldStart + start));
    if (comma == list.size()) return refs;
    start = comma + 1;
  }
}

std::string_view TPanelLineFields::ReadRest() {
  SkipSeparator();
  FFieldStart = FPosition;
  FPosition = FText.size();
  return FText.substr(FFieldStart);
}

void TPanelLineFields::ReadEnd() {
  // A single trailing blank counts as something left.
  if (FPosition < FText.size()) ErrorAt(FPosition, "End of line expected");
}

void TPanelLineFields::ChoiceError(std::string_view what, std::string_view word) const {
  if (word.empty()) Error(Format("%s expected", Capitalised(what)));
  Error(Format("Unknown %s '%s'", what, word));
}

void TPanelLineFields::ErrorAt(size_t offset, std::string_view message) const {
  throw EKnParser(FLine, static_cast<int32_t>(offset) + 1, message, FFileName);
}

}  // namespace ps
