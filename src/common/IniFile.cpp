/*
 * Splits the text into a preamble and sections, keeping the raw text of each line beside its
 * parsed key and value, so that GetText can put out untouched lines unchanged. Lookups go through
 * the sections in file order, and a name that occurs twice is searched in both places. The write
 * methods change memory only; nothing reaches the disk before UpdateFile. GetText ends every line
 * with a plain "\n", also where "\r\n" was read.
 */
#include "common/IniFile.h"

#include <charconv>
#include <filesystem>
#include <utility>

#include "common/Errors.h"
#include "common/TextCompare.h"
#include "common/TextFile.h"

namespace ps {
namespace {

// The result is a view into text, so it must not outlive the characters passed in.
std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// The whole file, or nothing when it does not exist.
std::string ReadWholeFile(const std::string& fileName) {
  std::error_code error;
  if (!std::filesystem::exists(fileName, error)) return {};
  return ReadTextFile(fileName);
}

bool IsSectionHeader(std::string_view trimmed) {
  return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// A value such as "a\n[Other]" would otherwise come back as a section header on the next read.
std::string WithoutLineBreaks(std::string_view value) {
  std::string text(value);
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

// Reads through the member, as the parameter has already been moved from.
TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)) { SetText(ReadWholeFile(FFileName)); }

TIniFile::TLine TIniFile::ParseLine(std::string_view text) {
  TLine line;
  line.Text = std::string(text);
  std::string_view trimmed = Trim(text);
  // The first "=" divides the line: "a=b=c" has the key "a" and the value "b=c". A ";" behind the
  // value does not start a comment but belongs to the value.
  size_t equals = trimmed.find('=');
  if (!trimmed.empty() && trimmed.front() != ';' && equals != std::string_view::npos) {
    std::string_view key = Trim(trimmed.substr(0, equals));
    // A line like "=5" has no key; it stays a plain line that lookups pass over.
    if (!key.empty()) {
      line.IsEntry = true;
      line.Key = std::string(key);
      line.Value = std::string(Trim(trimmed.substr(equals + 1)));
    }
  }
  return line;
}

void TIniFile::SetText(std::string_view text) {
  FPreamble.clear();
  FSections.clear();
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // After a final line break nothing remains, so the loop ends without adding an empty last
    // line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    std::string_view trimmed = Trim(raw);
    // Tested before any look for "=", so "[a=b]" opens a section. The name is trimmed for lookups,
    // "[ Main ]" being found as "Main", while the header keeps its spelling.
    if (IsSectionHeader(trimmed)) {
      FSections.push_back(TSection{std::string(Trim(trimmed.substr(1, trimmed.size() - 2))), std::string(raw), {}, false});
    } else if (FSections.empty()) {
      FPreamble.emplace_back(raw);
    } else {
      FSections.back().Lines.push_back(ParseLine(raw));
    }
  }
}

std::string TIniFile::GetText() const {
  std::string text;
  auto addLine = [&text](std::string_view line) {
    text.append(line);
    text.push_back('\n');
  };
  for (const std::string& line : FPreamble) addLine(line);
  for (const TSection& section : FSections) {
    // A section added here stands apart from what precedes it by one blank line.
    if (section.Added && !text.empty() && !text.ends_with("\n\n")) text.push_back('\n');
    addLine(section.Header);
    for (const TLine& line : section.Lines) addLine(line.Text);
  }
  return text;
}

const TIniFile::TLine* TIniFile::FindEntry(std::string_view section, std::string_view key) const {
  for (const TSection& candidate : FSections) {
    // The search goes on after a section that lacks the key, so a later section of the same name
    // can still supply it.
    if (!SameText(candidate.Name, section)) continue;
    for (const TLine& line : candidate.Lines)
      if (line.IsEntry && SameText(line.Key, key)) return &line;
  }
  return nullptr;
}

TIniFile::TLine* TIniFile::FindEntry(std::string_view section, std::string_view key) {
  // as_const selects the const overload; without it this method would call itself without end.
  // Casting the const away is allowed because this object is not const here.
  return const_cast<TLine*>(std::as_const(*this).FindEntry(section, key));
}

// The reference points into FSections and holds only until a section is added or removed. With
// several sections of that name, the first one is returned.
TIniFile::TSection& TIniFile::FindOrAddSection(std::string_view section) {
  for (TSection& candidate : FSections)
    if (SameText(candidate.Name, section)) return candidate;
  std::string name = WithoutLineBreaks(section);
  return FSections.emplace_back(TSection{name, "[" + name + "]", {}, true});
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const {
  const TLine* line = FindEntry(section, key);
  // An entry with nothing after the "=" is present, so it gives an empty string and not the
  // default.
  return line ? line->Value : defaultValue;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
  const TLine* line = FindEntry(section, key);
  if (!line) return defaultValue;
  std::string_view digits = line->Value;
  // from_chars takes a minus sign but no plus sign.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole value must be used up: "12px" gives the default, and so does 2147483648, which does
  // not fit an int.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return defaultValue;
  return value;
}

// Words are no integers, so "true" or "yes" gives the default.
bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TLine* line = FindEntry(section, key);
  if (!line) {
    TSection& target = FindOrAddSection(section);
    // The new entry goes behind all lines of the section, including its trailing comments and
    // blank lines.
    line = &target.Lines.emplace_back();
    line->IsEntry = true;
    line->Key = WithoutLineBreaks(key);
  }
  line->Value = WithoutLineBreaks(value);
  // The raw text is rebuilt, as GetText puts out only that. An existing key keeps its spelling but
  // loses the blanks around it: writing 2 over "Key = 1" gives "Key=2".
  line->Text = line->Key + "=" + line->Value;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  // Written as digits because ReadBool accepts integers only.
  WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::SectionExists(std::string_view section) const {
  for (const TSection& candidate : FSections)
    if (SameText(candidate.Name, section)) return true;
  return false;
}

void TIniFile::EraseSection(std::string_view section) {
  std::erase_if(FSections, [section](const TSection& candidate) { return SameText(candidate.Name, section); });
}

void TIniFile::UpdateFile() const { SaveTextToFile(FFileName, GetText()); }

}  // namespace ps
