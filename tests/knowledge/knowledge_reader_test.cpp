/*
 * Checks the token reader on short texts: the values it returns, the line and column it stands at
 * afterwards, and the exact message of each fault. A case pairs a text with a small function that
 * makes the reader calls and turns the outcome into a string. ReadCase writes the text to a
 * temporary file, opens a fresh reader on it and gives back that string or the exception's
 * message. State that must survive or be cleared after a fault, and a file that cannot be opened,
 * have their own tests.
 */
#include "knowledge/KnowledgeReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/Format.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

using fixtures::TTempDir;
using fixtures::WriteText;

using TRead = std::function<std::string(TKnowledgeReader&)>;

std::string At(const TKnowledgeReader& reader) { return Format(" [%d,%d]", reader.Line, reader.Column); }

// The angle brackets show where each item begins and ends, so an empty item would appear as "<>"
// while an empty list gives no text.
std::string Joined(const TStringArray& list) {
  std::string text;
  for (const std::string& item : list) text += "<" + item + ">";
  return text;
}

// Each reader returns its value followed by the counters after it (read first, then counted).
const TRead Identifier = [](TKnowledgeReader& r) {
  // The value is stored first because C++ does not fix which operand of + is evaluated first; in
  // one expression the counters might be taken before the read.
  std::string value = r.ReadIdentifier();
  return value + At(r);
};
const TRead Integer = [](TKnowledgeReader& r) {
  std::string value = std::to_string(r.ReadInteger());
  return value + At(r);
};
// A doubled quote stands for one quote, so the reader must look at the byte after a quote before
// it can end the string. A carriage return there is still a fault, as in 'ab' followed directly by
// a line break, whereas a line feed inside a string is kept as text.
const TRead String = [](TKnowledgeReader& r) {
  std::string value = r.ReadString();
  return value + At(r);
};
// Commas between items are optional and one may follow the last item, but a comma cannot come
// first. A comma after an item also keeps a line break from touching its closing quote, which is
// why the multi-line list needs them.
const TRead StringArray = [](TKnowledgeReader& r) {
  std::string value = Joined(r.ReadStringArray());
  return value + At(r);
};
// The whole string is read before its numbers are picked out, so a missing number is reported at
// the column after the closing quote: '2006' takes six bytes and gives column 7. Anything that is
// not a digit separates numbers, which lets "on 2006-2-8 at 1:5 o'clock" pass. Seconds do not show
// in the result.
const TRead TimeStamp = [](TKnowledgeReader& r) { return FormatDateTime(r.ReadTimeStamp()); };
const TRead CloseParen = [](TKnowledgeReader& r) {
  r.ReadCloseParen();
  return "ok" + At(r);
};
// Looking ahead must restore the byte position as well as the line and column, so all three are
// shown.
const TRead Ahead = [](TKnowledgeReader& r) {
  bool ahead = r.IdentifierAhead();
  return std::string(ahead ? "true" : "false") + At(r) + " at " + std::to_string(r.Position());
};
// IdentifierAhead failing still winds everything back.
const TRead AheadAtEnd = [](TKnowledgeReader& r) {
  // With only blanks left, the look-ahead runs into the end and throws. The fault is swallowed
  // here so that the state it leaves can be seen.
  try {
    r.IdentifierAhead();
  } catch (const EKnParser&) {
  }
  return "wound back" + At(r) + " at " + std::to_string(r.Position());
};
const TRead AheadThenIdentifier = [](TKnowledgeReader& r) {
  r.IdentifierAhead();
  return Identifier(r);
};
// Reads six bytes, then steps back over the last four, past a line break.
const TRead ReadSixBackFour = [](TKnowledgeReader& r) {
  for (int i = 0; i < 6; ++i) r.ReadChar();
  std::string after = At(r);
  r.UnreadChars(4);
  return after + At(r) + " at " + std::to_string(r.Position());
};
// Asking for ten bytes back after reading two stops at the start of the text.
const TRead BackPastStart = [](TKnowledgeReader& r) {
  r.ReadChar();
  r.ReadChar();
  r.UnreadChars(10);
  return "back" + At(r) + " at " + std::to_string(r.Position());
};
// Binds a section name to a read, so that a row can state the name it expects. The pointer is
// captured, not the text; the rows pass literals, which live for the whole run.
TRead IntSection(const char* name) {
  return [name](TKnowledgeReader& r) { return std::to_string(r.ReadIntSection(name)); };
}
TRead IdentifierSection(const char* name) {
  return [name](TKnowledgeReader& r) { return r.ReadIdentifierSection(name); };
}
TRead StringSection(const char* name) {
  return [name](TKnowledgeReader& r) { return r.ReadStringSection(name); };
}
TRead StringArraySection(const char* name) {
  return [name](TKnowledgeReader& r) { return Joined(r.ReadStringArraySection(name)); };
}
TRead TimeStampSection(const char* name) {
  return [name](TKnowledgeReader& r) { return FormatDateTime(r.ReadTimeStampSection(name)); };
}

struct TReadCase {
  std::string Text;
  TRead Read;
  // The value, or the exception's message with "{F}" for the file name.
  std::string Expected;
};

// The file is overwritten for each row and the reader is local, so no position or flag passes from
// one row to the next.
std::string ReadCase(const TReadCase& row, const std::string& fileName) {
  WriteText(fileName, row.Text);
  try {
    TKnowledgeReader reader(fileName);
    return row.Read(reader);
  } catch (const std::exception& error) {
    return error.what();
  }
}

std::string WithFile(std::string expected, const std::string& fileName) {
  size_t at = expected.find("{F}");
  if (at != std::string::npos) expected.replace(at, 3, fileName);
  return expected;
}

TEST(KnowledgeReader, TokensCountersAndFaults) {
  const TReadCase rows[] = {
      // Positions and counters.
      {"", Identifier, "Error at or near [1,1] : Unexpected end of file {file '{F}'}"},
      {"\xEF\xBB\xBFModuleKnowledge(", Identifier, "Error at or near [1,2] : Identifier expected {file '{F}'}"},
      {"  abc_9@Z(", Identifier, "abc_9@Z [1,10]"},
      {"  -1", Integer, "Error at or near [1,4] : Integer expected {file '{F}'}"},
      {"\r\n\r\n  -1", Integer, "Error at or near [3,5] : Integer expected {file '{F}'}"},
      {"\n\n  -1", Integer, "Error at or near [1,6] : Integer expected {file '{F}'}"},
      {"ab\r\ncd", ReadSixBackFour, " [2,4] [1,1] at 2"},
      {"abc", BackPastStart, "back [1,1] at 0"},
      {"\r\n  Abc(", Ahead, "true [1,1] at 0"},
      {"\r\n  (", Ahead, "false [1,1] at 0"},
      {"\r\n  \r\n", AheadAtEnd, "wound back [1,1] at 0"},
      {"\r\n  Abc(", AheadThenIdentifier, "Abc [2,7]"},
      // Integers.
      {" 2147483647)", Integer, "2147483647 [1,12]"},
      {" 0042)", Integer, "42 [1,6]"},
      {" 2147483648)", Integer, "'2147483648' is not a valid integer value"},
      {" 99999999999999999999)", Integer, "'99999999999999999999' is not a valid integer value"},
      // Strings.
      {" 'it''s')", String, "it's [1,9]"},
      {" '''')", String, "' [1,6]"},
      {" '')", String, " [1,4]"},
      {" 'a\nb')", String, "a\nb [1,7]"},
      {" 'a\r\nb')", String, "Error at or near [1,4] : Unterminated string {file '{F}'}"},
      {" 'ab'\r\n)", String, "Error at or near [1,6] : Unterminated string {file '{F}'}"},
      {" 'ab", String, "Error at or near [1,5] : Unexpected end of file {file '{F}'}"},
      {" ab'", String, "Error at or near [1,3] : String expected {file '{F}'}"},
      // String lists.
      {"[ 'a' 'b' ])", StringArray, "<a><b> [1,12]"},
      {"[ 'a', 'b', ])", StringArray, "<a><b> [1,14]"},
      {"[]", StringArray, " [1,3]"},
      {"[ \r\n ]", StringArray, " [2,4]"},
      {"[ , ]", StringArray, "Error at or near [1,4] : String expected {file '{F}'}"},
      {"[\r\n  'a',\r\n  'b',\r\n]", StringArray, "<a><b> [4,3]"},
      {"[\r\n  'a'\r\n]", StringArray, "Error at or near [2,7] : Unterminated string {file '{F}'}"},
      {"( 'a')", StringArray, "Error at or near [1,2] : String array expected {file '{F}'}"},
      // Time stamps.
      {"'2006-12-28 21:05')", TimeStamp, "2006-12-28 21:05"},
      {"'2006/12/28 21.05.59')", TimeStamp, "2006-12-28 21:05"},
      {"'on 2006-2-8 at 1:5 o''clock')", TimeStamp, "2006-02-08 01:05"},
      {"'')", TimeStamp, "Error at or near [1,3] : Integer expected (year in date/time) {file '{F}'}"},
      {"'2006')", TimeStamp, "Error at or near [1,7] : Integer expected (month in date/time) {file '{F}'}"},
      {"'2006-12')", TimeStamp, "Error at or near [1,10] : Integer expected (day in date/time) {file '{F}'}"},
      {"'2006-12-28')", TimeStamp, "Error at or near [1,13] : Integer expected (hour in date/time) {file '{F}'}"},
      {"'2006-12-28 21')", TimeStamp, "Error at or near [1,16] : Integer expected (minute in date/time) {file '{F}'}"},
      {"'2006-13-28 21:05')", TimeStamp, "Invalid argument to date encode"},
      {"'2006-12-32 21:05')", TimeStamp, "Invalid argument to date encode"},
      {"'2007-02-29 21:05')", TimeStamp, "Invalid argument to date encode"},
      {"'0-12-28 21:05')", TimeStamp, "Invalid argument to date encode"},
      {"'2006-12-28 24:05')", TimeStamp, "Invalid argument to time encode"},
      {"'2006-12-28 21:60')", TimeStamp, "Invalid argument to time encode"},
      {"'2006-12-28 21:65536')", TimeStamp, "Range check error"},
      {"2006-12-28", TimeStamp, "Error at or near [1,2] : String expected {file '{F}'}"},
      // Sections: any letter case for the name, each kind's message for a wrong one.
      {"heIGHT( 3)", IntSection("Height"), "3"},
      {"Inputs( [])", IntSection("Height"), "Error at or near [1,7] : IntSection 'Height( int)' expected {file '{F}'}"},
      {"Kind( Param)", IdentifierSection("ParamType"), "Error at or near [1,5] : Identifier section "
                                                       "'ParamType( 'string')' expected {file '{F}'}"},
      {"paramtype( Mode)", IdentifierSection("ParamType"), "Mode"},
      {"Name( 'x')", StringSection("Page"), "Error at or near [1,5] : String section 'Page( 'string')' expected "
                                            "{file '{F}'}"},
      {"PAGE( 'x')", StringSection("Page"), "x"},
      {"List( [])", StringArraySection("Inputs"), "Error at or near [1,5] : String array section "
                                                  "'Inputs( [ 'string', 'etc.'])' expected {file '{F}'}"},
      {"Inputs ( [ 'a' ] )", StringArraySection("Inputs"), "<a>"},
      {"Time( '2006-12-28 21:05')", TimeStampSection("TimeStamp"), "Error at or near [1,5] : Timestamp section "
                                                                   "'TimeStamp( 'string')' expected {file '{F}'}"},
      {"timestamp( '2006-12-28 21:05')", TimeStampSection("TimeStamp"), "2006-12-28 21:05"},
      {"( 3)", IntSection("Height"), "Error at or near [1,2] : Identifier expected {file '{F}'}"},
      {"Height 3)", IntSection("Height"), "Error at or near [1,9] : '(' expected {file '{F}'}"},
      {"Height( 3 4)", IntSection("Height"), "Error at or near [1,12] : ')' expected {file '{F}'}"},
      {"  )", CloseParen, "ok [1,4]"},
  };
  TTempDir folder;
  const std::string fileName = folder.File("knowledge.txt");
  for (const TReadCase& row : rows)
    EXPECT_EQ(ReadCase(row, fileName), WithFile(row.Expected, fileName)) << "input: " << row.Text;
}

TEST(KnowledgeReader, StringStateIsClearedAfterAFault) {
  TTempDir folder;
  const std::string fileName = folder.File("knowledge.txt");
  WriteText(fileName, "'a\r\r");
  TKnowledgeReader reader(fileName);
  // The first carriage return is used up by this fault without being counted as a line; the second
  // is left for the read below.
  EXPECT_THROW(reader.ReadString(), EKnParser);
  EXPECT_FALSE(reader.InString);
  // Past the fault, a carriage return is a line break again.
  EXPECT_EQ(reader.ReadChar(), '\r');
  EXPECT_EQ(reader.Line, 2);
}

TEST(KnowledgeReader, MissingFileIsAnOpenError) {
  TTempDir folder;
  const std::string fileName = folder.File("absent.txt");
  try {
    TKnowledgeReader reader(fileName);
    // FAIL returns from the test without throwing, so the handler below cannot hide a missing
    // error.
    FAIL() << "no error";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + fileName + "\". No such file or directory");
  }
}

}  // namespace
}  // namespace ps
