/*
 * Loads the file into one string and walks it line by line, splitting each line into views of that
 * string instead of copies. NextLine has to return true before fields are read or checked, because
 * it sets both the fields and the line start from which columns are counted.
 */
#include "knowledge/TabbedFile.h"

#include "common/Format.h"
#include "common/TextFile.h"
#include "knowledge/DecimalText.h"
#include "knowledge/KnowledgeErrors.h"

namespace ps {

TTabbedFile::TTabbedFile(const std::string& fileName) : FFileName(fileName), FText(ReadTextFile(fileName)) {}

bool TTabbedFile::NextLine() {
  while (FNext < FText.size()) {
    size_t end = FText.find('\n', FNext);
    if (end == std::string::npos) end = FText.size();
    std::string_view line(FText.data() + FNext, end - FNext);
    // A last line without a line feed leaves FNext at size + 1, which still ends the loop.
    FNext = end + 1;
    // Counted before comments are skipped, so error messages give the real line of the file.
    ++FLine;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    FLineStart = line.data();
    FFields.clear();
    // Two TABs in a row give an empty field and a TAB at the end gives an empty last one, so n
    // TABs make n + 1 fields.
    for (size_t start = 0;;) {
      size_t tab = line.find('\t', start);
      FFields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
    return true;
  }
  return false;
}

void TTabbedFile::Error(int line, int column, std::string_view what) const {
  throw EKnParser(line, column, what, FFileName);
}

void TTabbedFile::ExpectFields(size_t count) const {
  if (FFields.size() != count)
    Error(1, Format("%u fields expected, %u found", static_cast<unsigned>(count), static_cast<unsigned>(FFields.size())));
}

int TTabbedFile::IntegerField(size_t index, int low, int high, std::string_view what) const {
  int value = 0;
  if (!ParseInteger(Field(index), value) || value < low || value > high)
    FieldError(index, Format("%s expected (%d..%d), not '%s'", what, low, high, Field(index)));
  return value;
}

}  // namespace ps
