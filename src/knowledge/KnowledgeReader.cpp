/*
 * Reads the knowledge file syntax from a string held in memory. The section methods check a name
 * and its parentheses around one value and leave the value to the token methods, which all rest on
 * ReadChar and UnreadChars. Identifiers, integers and strings end only when one byte too many has
 * been read; that byte is put back, so the next token starts right behind. Syntax faults go
 * through Error with the current position, while number conversions raise exceptions of their own.
 */
#include "knowledge/KnowledgeReader.h"

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextCompare.h"
#include "common/TextFile.h"

namespace ps {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kQuote = '\'';

bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The at sign and "A" to "Z" are the codes 64 to 90.
bool IsIdentifierStart(char c) { return (c >= '@' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z'); }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || IsDigit(c); }


int32_t DigitsToInteger(const std::string& digits) {
  int64_t value = 0;
  for (char digit : digits) {
    value = value * 10 + (digit - '0');
    // Testing after each digit keeps the 64-bit sum from overflowing however long the run is:
    // 2147483647 passes, 2147483648 raises.
    if (value > INT32_MAX) throw EConvertError(Format("'%s' is not a valid integer value", digits));
  }
  return static_cast<int32_t>(value);
}

// The next run of digits in text from position onwards, after any non-digits; false when none is left.
// A part above 65535 is a range error.
bool NextDateTimePart(std::string_view text, size_t& position, int& part) {
  while (position < text.size() && !IsDigit(text[position])) ++position;
  if (position == text.size()) return false;
  int64_t value = 0;
  for (; position < text.size() && IsDigit(text[position]); ++position) {
    value = value * 10 + (text[position] - '0');
    if (value > 65535) throw ERangeError();
  }
  part = static_cast<int>(value);
  return true;
}

}  // namespace

TKnowledgeReader::TKnowledgeReader(const std::string& fileName) : FileName(fileName), FData(ReadTextFile(fileName)) {}

void TKnowledgeReader::Error(std::string_view message) const {
  throw EKnParser::At(Line, Column, message, FileName);
}

void TKnowledgeReader::CountLineBreak() {
  // The test precedes the count, so the message names the line on which the string was broken off.
  if (InString) Error("Unterminated string");
  ++Line;
  Column = 1;
}

void TKnowledgeReader::UnreadChars(size_t count) {
  // A count larger than the bytes already read is harmless: the walk stops at the start of the
  // data.
  while (count > 0 && FPosition > 0) {
    --count;
    if (FData[FPosition - 1] == kCarriageReturn) --Line;
    if (Column > 1) --Column;
    --FPosition;
  }
}

void TKnowledgeReader::SkipBlanks() {
  // The loop has consumed the first non-blank byte when it ends, hence the step back. If only
  // blanks are left, ReadChar raises at the end of the file.
  while (IsBlank(ReadChar())) {
  }
  UnreadChars(1);
}

void TKnowledgeReader::ReadOpenParen() {
  SkipBlanks();
  if (ReadChar() != '(') Error("'(' expected");
}

void TKnowledgeReader::ReadCloseParen() {
  SkipBlanks();
  if (ReadChar() != ')') Error("')' expected");
}

std::string TKnowledgeReader::ReadIdentifier() {
  std::string result;
  SkipBlanks();
  char c = ReadChar();
  if (!IsIdentifierStart(c)) Error("Identifier expected");
  // The loop needs a byte after the identifier, so a file that ends directly behind one raises an
  // error.
  while (IsIdentifierChar(c)) {
    result += c;
    c = ReadChar();
  }
  UnreadChars(1);
  return result;
}

bool TKnowledgeReader::IdentifierAhead() {
  size_t start = FPosition;
  try {
    SkipBlanks();
    bool result = IsIdentifierStart(ReadChar());
    UnreadChars(FPosition - start);
    return result;
  } catch (...) {
    // The end of the file can raise within the look-ahead; the position is restored then too, so
    // the caller finds the reader where it was.
    UnreadChars(FPosition - start);
    throw;
  }
}

int32_t TKnowledgeReader::ReadInteger() {
  std::string digits;
  SkipBlanks();
  char c = ReadChar();
  if (!IsDigit(c)) Error("Integer expected");
  while (IsDigit(c)) {
    digits += c;
    c = ReadChar();
  }
  UnreadChars(1);
  return DigitsToInteger(digits);
}

std::string TKnowledgeReader::ReadString() {
  std::string result;
  SkipBlanks();
  if (ReadChar() != kQuote) Error("String expected");
  // Still set while the byte after the closing quote is read, so a carriage return there is
  // an unterminated string too.
  InString = true;
  try {
    for (;;) {
      for (char c = ReadChar(); c != kQuote; c = ReadChar()) result += c;
      // A second quote directly behind the first stands for one quote in the text: 'it''s' gives
      // it's. Any other byte means the string has ended.
      if (ReadChar() != kQuote) {
        UnreadChars(1);
        break;
      }
      result += kQuote;
    }
  } catch (...) {
    // Left set, the flag would turn the next carriage return outside a string into an
    // "Unterminated string" fault.
    InString = false;
    throw;
  }
  InString = false;
  return result;
}

TStringArray TKnowledgeReader::ReadStringArray() {
  TStringArray result;
  SkipBlanks();
  if (ReadChar() != '[') Error("String array expected");
  SkipBlanks();
  char c = ReadChar();
  while (c != ']') {
    UnreadChars(1);
    result.push_back(ReadString());
    SkipBlanks();
    c = ReadChar();
    // The comma is optional and may also stand last: [ 'a' 'b'] gives two elements and [ 'a', ]
    // gives one. A comma before the first element fails in ReadString.
    if (c == ',') {
      SkipBlanks();
      c = ReadChar();
    }
  }
  return result;
}

TDateTime TKnowledgeReader::ReadTimeStamp() {
  static const char* const kMissingPart[] = {
      "Integer expected (year in date/time)", "Integer expected (month in date/time)",
      "Integer expected (day in date/time)", "Integer expected (hour in date/time)",
      "Integer expected (minute in date/time)"};
  std::string text = ReadString();
  int parts[5];
  size_t position = 0;
  // Any non-digits separate the parts: '2004-03-15 18:30' gives 2004, 3, 15, 18 and 30. Digits
  // after the fifth part are ignored.
  for (int i = 0; i < 5; ++i)
    if (!NextDateTimePart(text, position, parts[i])) Error(kMissingPart[i]);
  return EncodeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4]);
}

void TKnowledgeReader::ReadSectionName(std::string_view name, const char* messageFormat) {
  // The name is already consumed when it is compared, so the position in the message lies behind
  // it.
  if (!SameText(ReadIdentifier(), name)) Error(Format(messageFormat, name));
  ReadOpenParen();
}

// Blanks may precede each token, so "Height( 2)" and "Height ( 2 )" both give 2.
int32_t TKnowledgeReader::ReadIntSection(std::string_view name) {
  ReadSectionName(name, "IntSection '%s( int)' expected");
  int32_t value = ReadInteger();
  ReadCloseParen();
  return value;
}

std::string TKnowledgeReader::ReadIdentifierSection(std::string_view name) {
  ReadSectionName(name, "Identifier section '%s( 'string')' expected");
  std::string value = ReadIdentifier();
  ReadCloseParen();
  return value;
}

std::string TKnowledgeReader::ReadStringSection(std::string_view name) {
  ReadSectionName(name, "String section '%s( 'string')' expected");
  std::string value = ReadString();
  ReadCloseParen();
  return value;
}

TStringArray TKnowledgeReader::ReadStringArraySection(std::string_view name) {
  ReadSectionName(name, "String array section '%s( [ 'string', 'etc.'])' expected");
  TStringArray value = ReadStringArray();
  ReadCloseParen();
  return value;
}

TDateTime TKnowledgeReader::ReadTimeStampSection(std::string_view name) {
  ReadSectionName(name, "Timestamp section '%s( 'string')' expected");
  TDateTime value = ReadTimeStamp();
  ReadCloseParen();
  return value;
}

}  // namespace ps
