/*
 * Checks three text functions for generated pages against tables of inputs and expected outputs:
 * markup escaping, URL encoding, and the expansion of bracketed names and two symbol codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "report/html/HtmlEncoding.h"

namespace ps {
namespace {

struct TEncodingCase {
  std::string Input;
  std::string Expected;
};

// An ampersand is escaped even where it already starts an entity, so encoding a text twice changes
// it twice. Bytes from 0x80 up pass unchanged, also a stray one that is no valid UTF-8.
TEST(HtmlEncode, EscapesTheFourMarkupCharactersOnly) {
  const TEncodingCase cases[] = {
      {"", ""},
      {"plain 'text' [x] {+-}", "plain 'text' [x] {+-}"},
      {"a<b>c", "a&lt;b&gt;c"},
      {"S&H", "S&amp;H"},
      {"say \"hi\"", "say &quot;hi&quot;"},
      {"&amp;", "&amp;amp;"},
      {"\xC3\xA9\x80", "\xC3\xA9\x80"},
  };
  for (const TEncodingCase& c : cases) EXPECT_EQ(HtmlEncode(c.Input), c.Expected) << c.Input;
}

// A space becomes a plus, so a real plus has to become %2B to stay distinct. The last input gives
// its length, because without it the string would end at the leading zero byte.
TEST(UrlEncode, KeepsTheSafeCharactersAndEncodesEveryOtherByte) {
  const TEncodingCase cases[] = {
      {"", ""},
      {"AZaz09*@._-$!'()", "AZaz09*@._-$!'()"},
      {"Osc A", "Osc+A"},
      {"S&H", "S%26H"},
      {"a/b+c=d?e#f%g~", "a%2Fb%2Bc%3Dd%3Fe%23f%25g%7E"},
      {"\x7F\x80\xFF", "%7F%80%FF"},
      {"\xC3\xA9", "%C3%A9"},
      {std::string("\0\t", 2), "%00%09"},
  };
  for (const TEncodingCase& c : cases) EXPECT_EQ(UrlEncode(c.Input), c.Expected) << c.Input;
}

// Symbol codes are replaced inside a name too, in the anchor's target as well as in its text.
TEST(LinkText, TurnsBracketedNamesIntoAnchorsAndWritesTheTwoSymbols) {
  const TEncodingCase cases[] = {
      {"", ""},
      {"no links", "no links"},
      {"Determines [DelayTime_1]", "Determines <a href=\"#DelayTime_1\">DelayTime_1</a>"},
      {"[A] and [B]", "<a href=\"#A\">A</a> and <a href=\"#B\">B</a>"},
      {"[]", "<a href=\"#\"></a>"},
      // A "[" inside a name belongs to the name.
      {"[a[b]c", "<a href=\"#a[b\">a[b</a>c"},
      // A "]" outside a name is ordinary text.
      {"x]y", "x]y"},
      // An unclosed bracket loses itself and the rest of the text.
      {"keep [lost", "keep "},
      {"[A] then [B", "<a href=\"#A\">A</a> then "},
      {"{+-}32 and {00}", "&plusmn;32 and &infin;"},
      {"{+-}{+-}", "&plusmn;&plusmn;"},
      {"{+-} in [a{00}b]", "&plusmn; in <a href=\"#a&infin;b\">a&infin;b</a>"},
      {"{+ -} {0} {00", "{+ -} {0} {00"},
      // Already escaped text stays escaped inside the anchor.
      {"[S&amp;H]", "<a href=\"#S&amp;H\">S&amp;H</a>"},
  };
  for (const TEncodingCase& c : cases) EXPECT_EQ(LinkText(c.Input), c.Expected) << c.Input;
}

}  // namespace
}  // namespace ps
