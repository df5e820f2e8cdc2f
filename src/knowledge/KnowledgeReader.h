#pragma once
// Tokenizer and section reader of the knowledge file syntax: named sections holding an integer,
// an identifier, a quoted string, a list of strings, a quoted date and time, or further sections.
// The whole file is held in memory and walked with a position index; Line and Column count for
// the error messages and are wound back when the reader steps back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "knowledge/DateTime.h"
#include "knowledge/KnowledgeErrors.h"
#include "knowledge/StringArray.h"

namespace ps {

class TKnowledgeReader {
public:
  // Reads the whole file; EFOpenError when it cannot be opened or read.
  explicit TKnowledgeReader(const std::string& fileName);

  // Raises EKnParser "Error at or near [Line,Column] : message {file 'FileName'}".
  [[noreturn]] void Error(std::string_view message) const;

  // The next byte; counts lines at carriage returns and columns at every other byte.
  char ReadChar() {
    if (FPosition >= FData.size()) Error("Unexpected end of file");
    char c = FData[FPosition++];
    if (c == '\r')
      CountLineBreak();
    else
      ++Column;
    return c;
  }
  // Steps back over up to count bytes; stepping back over a line break leaves Column at 1.
  void UnreadChars(size_t count);
  size_t Position() const { return FPosition; }
  void Rewind() { FPosition = 0; }

  void SkipBlanks();
  void ReadOpenParen();
  void ReadCloseParen();
  std::string ReadIdentifier();
  // Whether the next non-blank byte can start an identifier; consumes nothing.
  bool IdentifierAhead();
  int32_t ReadInteger();
  std::string ReadString();
  TStringArray ReadStringArray();
  TDateTime ReadTimeStamp();

  int32_t ReadIntSection(std::string_view name);
  std::string ReadIdentifierSection(std::string_view name);
  std::string ReadStringSection(std::string_view name);
  TStringArray ReadStringArraySection(std::string_view name);
  TDateTime ReadTimeStampSection(std::string_view name);

  const std::string FileName;
  int32_t Line = 1;
  int32_t Column = 1;
  bool InString = false;

private:
  // A carriage return inside a string is an error; elsewhere it starts a new line.
  void CountLineBreak();
  // Reads the section name; a different name raises Error with messageFormat filled with name.
  void ReadSectionName(std::string_view name, const char* messageFormat);

  std::string FData;
  size_t FPosition = 0;
};

}  // namespace ps
