#pragma once
// An INI file held in memory: "[section]" header lines followed by "key=value" lines. Section and
// key names match without regard to case. Every line that is not a key of a section being changed
// (comments, blank lines, lines without "=", other sections) is written back as it was read.
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TIniFile {
public:
  // Reads the file; a missing file reads as empty. An existing file that cannot be read raises
  // EFOpenError.
  explicit TIniFile(std::string fileName);

  // Replaces the content by the given text.
  void SetText(std::string_view text);
  // The whole file as it will be written.
  std::string GetText() const;

  // The value of the first matching key, or the default when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;
  // A value that is not a decimal 32-bit integer counts as missing.
  int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
  // True when the value reads as an integer other than 0.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Replaces the value of the first matching key, or adds the key at the end of the section
  // (which is added at the end of the file when missing). Line breaks in the value become blanks,
  // so that a value can never add lines of its own to the file.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  bool SectionExists(std::string_view section) const;
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);

  // Writes the whole content to the file (SaveTextToFile: the old file stays until the new one is
  // complete); raises EInOutError on failure.
  void UpdateFile() const;

  const std::string& FileName() const { return FFileName; }

private:
  struct TLine {
    std::string Text;
    // Key and value, trimmed; only for lines holding an "=" after a non-empty key.
    bool IsEntry = false;
    std::string Key;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    // The header line as read, "[" Name "]" for a section added here.
    std::string Header;
    std::vector<TLine> Lines;
    bool Added = false;
  };

  static TLine ParseLine(std::string_view text);
  const TLine* FindEntry(std::string_view section, std::string_view key) const;
  TLine* FindEntry(std::string_view section, std::string_view key);
  TSection& FindOrAddSection(std::string_view section);

  std::string FFileName;
  // The lines ahead of the first section header.
  std::vector<std::string> FPreamble;
  std::vector<TSection> FSections;
};

}  // namespace ps
