/*
 * Checks the text TJsonWriter produces, both character by character and by parsing it back.
 * Escaping is compared with a table of exact spellings, then tried with each byte value at each
 * place of short texts. The last test builds one document from the writer's different calls, then
 * clears the writer and uses it again. Calls must nest as the JSON does, with a Key before a value
 * that is not written by a member call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/json/JsonSchema.h"
#include "report/json/JsonWriter.h"

namespace ps {
namespace {

// The texts hold one byte per character: a byte from 0x80 on is the character U+0080 to U+00FF.
std::string Utf8OfLatin1(const std::string& text) {
  std::string utf8;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8.push_back(c);
    } else {
      // Two bytes are enough up to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      utf8.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return utf8;
}

// The text as an array element and as an object member: the writer takes a different way for each,
// and a quick one for texts that need no escape.
std::string TextAsEveryValue(const std::string& text) {
  TJsonWriter json;
  json.StartObject();
  json.Key("element");
  json.StartArray();
  json.Value(text);
  json.EndArray();
  json.Member("member", text);
  json.EndObject();
  // The writer is local, so the result is copied into a string of its own.
  return std::string(json.Text());
}

TEST(JsonWriter, TextsAreEscapedAndReadBackAsTheirCharacters) {
  struct TCase {
    std::string Text;
    std::string Json;
  };
  const TCase cases[] = {
      {"", R"("")"},
      {"Osc B", R"("Osc B")"},
      {"eight ch", R"("eight ch")"},
      {"a quote\" in the tail", R"("a quote\" in the tail")"},
      {"back\\slash", R"("back\\slash")"},
      {"tab\tline\nend\r", R"("tab\tline\nend\r")"},
      {std::string("nul\0x", 5), R"("nul\u0000x")"},
      {"\x01\x1f\x7f", "\"\\u0001\\u001F\x7f\""},
      {"Caf\xE9 Br\xFC" "cke \xFF\x80", "\"Caf\xC3\xA9 Br\xC3\xBC" "cke \xC3\xBF\xC2\x80\""},
      {"\xE9\"", "\"\xC3\xA9\\\"\""},
  };
  for (const TCase& c : cases) {
    std::string expected = R"({"element":[)" + c.Json + R"(],"member":)" + c.Json + "}";
    EXPECT_EQ(TextAsEveryValue(c.Text), expected) << c.Json;
  }
  // Every byte at every place of texts up to two words long, against the reading back.
  for (size_t length = 1; length <= 17; ++length)
    for (size_t place = 0; place < length; ++place)
      for (int byte = 0; byte < 256; ++byte) {
        // The filler needs no escape, so the one changed byte decides the outcome. Lengths 1 to 17
        // have 153 places, which makes 39168 texts.
        std::string text(length, 'a');
        text[place] = static_cast<char>(byte);
        // Parsing back makes the check independent of how an escape is spelled.
        TJson read = TJson::parse(TextAsEveryValue(text));
        ASSERT_EQ(read["element"][0], Utf8OfLatin1(text)) << length << " " << place << " " << byte;
        ASSERT_EQ(read["member"], Utf8OfLatin1(text)) << length << " " << place << " " << byte;
      }
}

TEST(JsonWriter, DocumentsAreCompactAndStartAfreshAfterClear) {
  TJsonWriter json;
  json.StartObject();
  json.Member("text", "x");
  json.Member("null", nullptr);
  json.Member("bool", false);
  // The lowest value has no positive counterpart in 32 bits, so simply negating it before printing
  // would overflow.
  json.Member("int", std::numeric_limits<int32_t>::min());
  // 2^64 - 1 does not fit a signed 64-bit integer.
  json.Member("unsigned", std::numeric_limits<uint64_t>::max());
  // uint8_t is a character type in practice, yet it must come out as the number 255.
  json.Member("byte", uint8_t{255});
  // Cubes of 0 to 7 give one, two and three digits; the largest is 343, so the remainder changes
  // nothing here.
  json.SmallNumbersMember("values", 8, [](int i) { return (i * i * i) % 1000; });
  json.SmallNumbersMember("none", 0, [](int) { return 0; });
  json.Key("hex");
  json.Hex(std::array<uint8_t, 4>{0x00, 0x0F, 0xA0, 0xFF});
  json.Key("list");
  json.StartArray();
  json.Value(true);
  json.Value(-1);
  json.StartObject();
  json.EndObject();
  // Text made beforehand goes in as it is, but still gets its comma after the empty object.
  json.Written(R"({"made":"before"})");
  json.EndArray();
  json.WrittenMember("written", R"([1,2])");
  json.EndObject();
  EXPECT_EQ(json.Text(), R"({"text":"x","null":null,"bool":false,"int":-2147483648,)"
                         R"("unsigned":18446744073709551615,"byte":255,"values":[0,1,8,27,64,125,216,343],)"
                         R"("none":[],"hex":"000FA0FF","list":[true,-1,{},{"made":"before"}],"written":[1,2]})");

  // Old text, or a comma still due from the first document, would show up before "[1]".
  json.Clear();
  json.StartArray();
  json.Value(1);
  json.EndArray();
  json.EndLine();
  EXPECT_EQ(json.Text(), "[1]\n");
}

}  // namespace
}  // namespace ps
