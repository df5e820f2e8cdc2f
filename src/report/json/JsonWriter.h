#pragma once
// The writer of the program's JSON documents, streaming into one buffer that keeps its room from
// one document to the next, so a run over a library builds no tree and makes no allocation per
// value. Documents come out compact: no blank between any two tokens. Strings are escaped as JSON
// requires and no more: the quote, the backslash and the control characters, those with a short
// form as \b \t \n \f \r, the others as \u00XX.
#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TJsonWriter {
public:
  TJsonWriter() { FLevels.reserve(32); }
  TJsonWriter(const TJsonWriter&) = delete;
  TJsonWriter& operator=(const TJsonWriter&) = delete;

  // Drops what was written, keeping the buffer's room, to start the next document.
  void Clear() {
    FEnd = FStart.get();
    FLevels.clear();
  }
  // Clear, and the buffer's room given back, as after a document far larger than most.
  void Release() {
    FStart.reset();
    FEnd = FLimit = nullptr;
    Clear();
  }
  // Everything written since Clear; valid until the next write.
  std::string_view Text() const { return {FStart.get(), static_cast<size_t>(FEnd - FStart.get())}; }
  // A line end behind the finished document, for JSON Lines.
  void EndLine() { Put(Room(1), '\n'); }

  void StartObject() { Open('{', false); }
  void EndObject() { Close('}'); }
  void StartArray() { Open('[', true); }
  void EndArray() { Close(']'); }

  // A key of this program's own: letters and digits, which need no escapes.
  void Key(std::string_view key) { Put(Prefix(key.size() + 2), '"', key, '"'); }

  template <std::integral T>
  void Value(T value) {
    if constexpr (std::same_as<T, bool>)
      Put(Prefix(5), value ? std::string_view("true") : std::string_view("false"));
    else
      Put(PutNumber(Prefix(20), value));
  }
  void Value(std::nullptr_t) { Put(Prefix(4), std::string_view("null")); }
  // A text from the files or the knowledge, or one of the program's own. They hold one byte per
  // character; JSON strings are UTF-8, so bytes from 0x80 on become the characters U+0080 to U+00FF.
  void Value(std::string_view text);
  void Value(const char* text) { Value(std::string_view(text)); }
  void Value(const std::string& text) { Value(std::string_view(text)); }
  // A text that is UTF-8 already, such as a valid file name: its bytes go in as they are.
  void Utf8Value(std::string_view text);
  // A value that a writer made before (Text), copied as it stands.
  void Written(std::string_view json) { Put(Prefix(json.size()), json); }
  // The same for a value of the current array, the most common place of such values.
  void WrittenItem(std::string_view json) {
    char* out = Room(json.size() + 1);
    TLevel& level = FLevels.back();
    if (level.Count++ > 0) *out++ = ',';
    Put(out, json);
  }

  // Whether the text goes into a JSON string as it stands: no byte from 0x80 on, no control
  // character, no quote, no backslash.
  static bool IsPlain(std::string_view text);

  // The count values of an array that a writer made before, given with their brackets, copied as
  // they stand into the current array.
  void WrittenItems(std::string_view array, uint32_t count) {
    if (count == 0) return;
    std::string_view items = array.substr(1, array.size() - 2);
    char* out = Room(items.size() + 1);
    TLevel& level = FLevels.back();
    if (level.Count > 0) *out++ = ',';
    level.Count += count;
    Put(out, items);
  }

  // A member of the current object: Key, then Value. Most values of a document are members of
  // objects, so a member with a number or a plain text goes in with one reservation of room.
  template <std::integral T>
  void Member(std::string_view key, T value) {
    char* out = MemberRoom(key, 20);
    if constexpr (std::same_as<T, bool>)
      Put(PutText(out, value ? std::string_view("true") : std::string_view("false")));
    else
      Put(PutNumber(out, value));
  }
  void Member(std::string_view key, std::nullptr_t) { Put(PutText(MemberRoom(key, 4), "null")); }
  void Member(std::string_view key, std::string_view text) {
    if (!IsPlain(text)) {
      Key(key);
      Value(text);
      return;
    }
    Put(MemberRoom(key, text.size() + 2), '"', text, '"');
  }
  void Member(std::string_view key, const char* text) { Member(key, std::string_view(text)); }
  void Member(std::string_view key, const std::string& text) { Member(key, std::string_view(text)); }
  // A member whose value a writer made before (Text), copied as it stands.
  void WrittenMember(std::string_view key, std::string_view json) { Put(MemberRoom(key, json.size()), json); }


  // A member whose value is the array of the numbers get(0) to get(count - 1), each from 0 to
  // 999, written in one pass: the parameter values are the most numerous values of a document.
  template <typename Get>
  void SmallNumbersMember(std::string_view key, int count, Get get) {
    char* out = MemberRoom(key, 2 + 4 * static_cast<size_t>(std::max(count, 0)));
    if (count <= 0) return Put(PutText(out, "[]"));
    // Each number as four bytes ",ddd", the comma before it; the first comma becomes the bracket.
    char* start = out;
    for (int i = 0; i < count; ++i) {
      auto number = static_cast<unsigned>(get(i));
      std::memcpy(out, kCommaNumbers.Text[number], 4);
      out += kCommaNumbers.Length[number];
    }
    *start = '[';
    *out++ = ']';
    Put(out);
  }

  // A string of two upper-case hexadecimal digits per byte of bytes. Bytes is a range of uint8_t.
  template <typename Bytes>
  void Hex(const Bytes& bytes) {
    HexString(std::size(bytes), [&](char* out) {
      for (uint8_t byte : bytes) out = PutHexByte(out, byte);
    });
  }
  // A string of 2 * byteCount hexadecimal digits, which fill puts in place from the position it
  // gets (PutHexByte, PutHexWord).
  template <typename Fill>
  void HexString(size_t byteCount, Fill fill) {
    char* out = Prefix(2 * byteCount + 2);
    *out = '"';
    fill(out + 1);
    out[2 * byteCount + 1] = '"';
    Put(out + 2 * byteCount + 2);
  }
  static char* PutHexByte(char* out, uint8_t byte) {
    std::memcpy(out, kHexPairs + 2 * byte, 2);
    return out + 2;
  }
  // The four bytes of word, the most significant first.
  static char* PutHexWord(char* out, uint32_t word) {
    out = PutHexByte(out, static_cast<uint8_t>(word >> 24));
    out = PutHexByte(out, static_cast<uint8_t>(word >> 16));
    out = PutHexByte(out, static_cast<uint8_t>(word >> 8));
    return PutHexByte(out, static_cast<uint8_t>(word));
  }

private:
  struct TLevel {
    bool InArray;
    uint32_t Count;  // values in an array; keys and values in an object
  };

  // Room for more bytes behind what is written; valid until the next call.
  char* Room(size_t more) {
    if (static_cast<size_t>(FLimit - FEnd) < more) Grow(more);
    return FEnd;
  }
  void Grow(size_t more);
  // The string of the UTF-8 text, with the escapes JSON requires.
  void Escaped(std::string_view text);
  // The separator the next value or key needs, with room for more bytes behind it.
  char* Prefix(size_t more) {
    char* out = Room(more + 1);
    if (!FLevels.empty()) {
      TLevel& level = FLevels.back();
      if (level.Count > 0) *out++ = level.InArray || level.Count % 2 == 0 ? ',' : ':';
      ++level.Count;
    }
    return out;
  }
  // Room for a member of the current object: the separator, the key in quotes and the colon are
  // placed, and up to valueRoom characters of the value follow from the returned position.
  char* MemberRoom(std::string_view key, size_t valueRoom) {
    char* out = Room(key.size() + 4 + valueRoom);
    TLevel& level = FLevels.back();
    if (level.Count > 0) *out++ = ',';
    level.Count += 2;
    *out++ = '"';
    out = PutText(out, key);
    *out++ = '"';
    *out++ = ':';
    return out;
  }
  void Open(char bracket, bool inArray) {
    Put(Prefix(1), bracket);
    FLevels.push_back({inArray, 0});
  }
  void Close(char bracket) {
    FLevels.pop_back();
    Put(Room(1), bracket);
  }
  // Ends what was written at end.
  void Put(char* end) { FEnd = end; }
  template <typename... Pieces>
  void Put(char* out, const Pieces&... pieces) {
    ((out = PutPiece(out, pieces)), ...);
    Put(out);
  }
  static char* PutPiece(char* out, char c) {
    *out = c;
    return out + 1;
  }
  static char* PutPiece(char* out, std::string_view text) { return PutText(out, text); }
  static char* PutText(char* out, std::string_view text) {
    const char* in = text.data();
    size_t size = text.size();
    // Most texts are short: they go in as two words that may overlap, without a call.
    if (size >= 8 && size <= 16) {
      CopyWord<uint64_t>(out, in);
      CopyWord<uint64_t>(out + size - 8, in + size - 8);
    } else if (size >= 4 && size < 8) {
      CopyWord<uint32_t>(out, in);
      CopyWord<uint32_t>(out + size - 4, in + size - 4);
    } else if (size > 0 && size < 4) {
      out[0] = in[0];
      out[size / 2] = in[size / 2];
      out[size - 1] = in[size - 1];
    } else if (size > 16) {
      std::memcpy(out, in, size);
    }
    return out + size;
  }
  template <typename Word>
  static void CopyWord(char* out, const char* in) {
    Word word;
    std::memcpy(&word, in, sizeof word);
    std::memcpy(out, &word, sizeof word);
  }
  template <std::integral T>
  static char* PutNumber(char* out, T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) == 1) return PutSmallNumber(out, value);
    return std::to_chars(out, out + 20, value).ptr;
  }
  static char* PutSmallNumber(char* out, unsigned number) {
    if (number < 10) {
      *out = static_cast<char>('0' + number);
      return out + 1;
    }
    if (number >= 100) *out++ = static_cast<char>('0' + number / 100 % 10);
    std::memcpy(out, kDecimalPairs + 2 * (number % 100), 2);
    return out + 2;
  }
  // ",0" to ",999", each in four bytes, and their lengths.
  struct TCommaNumbers {
    char Text[1000][4];
    uint8_t Length[1000];
  };
  static const TCommaNumbers kCommaNumbers;
  static const char kHexPairs[513];
  static const char kDecimalPairs[201];

  // The buffer, from FStart to FLimit; what is written ends at FEnd.
  std::unique_ptr<char[]> FStart;
  char* FEnd = nullptr;
  char* FLimit = nullptr;
  std::vector<TLevel> FLevels;
  std::string FUtf8;
};

}  // namespace ps
