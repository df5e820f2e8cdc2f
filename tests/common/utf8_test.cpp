#include <gtest/gtest.h>

#include <string>

#include "common/Utf8.h"

namespace ps {
namespace {

TEST(Utf8, WellFormedSequencesOnly) {
  struct Row {
    std::string Bytes;
    bool Valid;
  } rows[] = {
      {"", true},
      {"plain.pch2", true},
      {"B\xC3\xA4ss", true},          // U+00E4
      {"\xE0\xA0\x80", true},         // U+0800, the first of three bytes
      {"\xF0\x9F\x8E\xB9", true},     // U+1F3B9
      {"\xF4\x8F\xBF\xBF", true},     // U+10FFFF
      {"B\xE4ss", false},             // ISO 8859-1
      {"\xC0\xAF", false},            // overlong
      {"\xE0\x80\x80", false},        // overlong
      {"\xED\xA0\x80", false},        // a surrogate
      {"\xF4\x90\x80\x80", false},    // beyond U+10FFFF
      {"\xC3", false},                // cut short
      {"\xE2\x82", false},            // cut short
      {"\x80", false},                // a stray continuation byte
      {"\xF5\x80\x80\x80", false},    // no lead byte
  };
  for (const Row& row : rows) EXPECT_EQ(IsValidUtf8(row.Bytes), row.Valid) << testing::PrintToString(row.Bytes);
  EXPECT_EQ(Utf8SequenceLength("a\xC3\xA4", 1), 2u);
  EXPECT_EQ(Utf8SequenceLength("\xF0\x9F\x8E\xB9", 0), 4u);
}

}  // namespace
}  // namespace ps
