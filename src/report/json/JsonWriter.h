#pragma once
// The writer of the program's JSON documents: rapidjson's streaming writer into one buffer that
// keeps its room from one document to the next, so a run over a library builds no tree and makes
// no allocation per value. Documents come out compact: no blank between any two tokens.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// RAPIDJSON_SSE2 stays off: the SSE2 scan of the packaged version lets the control characters
// 0x1A to 0x1F through unescaped in strings of sixteen bytes or more. Plain texts take a quicker
// way here anyway (IsPlain).
#if defined(__clang__)
// The packaged version adds to the null pointer of a stack that holds nothing yet, before its
// first allocation: harmless, but the sanitizer build stops at it.
#pragma clang attribute push(__attribute__((no_sanitize("pointer-overflow"))), apply_to = function)
#endif
#include <rapidjson/internal/itoa.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace ps {

class TJsonWriter {
public:
  TJsonWriter() : FWriter(FBuffer) {}
  TJsonWriter(const TJsonWriter&) = delete;
  TJsonWriter& operator=(const TJsonWriter&) = delete;

  // Drops what was written, keeping the buffer's room, to start the next document.
  void Clear() {
    FBuffer.Clear();
    FWriter.Reset(FBuffer);
  }
  // Everything written since Clear; valid until the next write.
  std::string_view Text() const { return {FBuffer.GetString(), FBuffer.GetSize()}; }
  // A line end behind the finished document, for JSON Lines.
  void EndLine() { FBuffer.Put('\n'); }

  void StartObject() { FWriter.StartObject(); }
  void EndObject() { FWriter.EndObject(); }
  void StartArray() { FWriter.StartArray(); }
  void EndArray() { FWriter.EndArray(); }

  // A key of this program's own: letters and digits, which need no escapes.
  void Key(std::string_view key) { std::memcpy(FWriter.PlainString(key.size()), key.data(), key.size()); }

  template <std::integral T>
  void Value(T value) {
    if constexpr (std::same_as<T, bool>)
      FWriter.Bool(value);
    else if constexpr (std::is_signed_v<T> && sizeof(T) <= sizeof(int))
      FWriter.Int(value);
    else if constexpr (std::is_unsigned_v<T> && sizeof(T) <= sizeof(unsigned))
      FWriter.Uint(value);
    else if constexpr (std::is_signed_v<T>)
      FWriter.Int64(value);
    else
      FWriter.Uint64(value);
  }
  void Value(std::nullptr_t) { FWriter.Null(); }
  // A text from the files or the knowledge, or one of the program's own. They hold one byte per
  // character; JSON strings are UTF-8, so bytes from 0x80 on become the characters U+0080 to U+00FF.
  void Value(std::string_view text);
  void Value(const char* text) { Value(std::string_view(text)); }
  void Value(const std::string& text) { Value(std::string_view(text)); }
  // A value that a writer made before (Text), copied as it stands.
  void Written(std::string_view json) { FWriter.Copy(json); }

  // Whether the text goes into a JSON string as it stands: no byte from 0x80 on, no control
  // character, no quote, no backslash.
  static bool IsPlain(std::string_view text);

  // A member of the current object: Key, then Value. Most values of a document are members of
  // objects, so a member with a number or a plain text goes in with one look at the object's state
  // and one reservation of room, instead of the four that rapidjson takes for a key and a value.
  template <std::integral T>
  void Member(std::string_view key, T value) {
    char* out = FWriter.MemberRoom(key, 20);
    if constexpr (std::same_as<T, bool>)
      out = PutText(out, value ? std::string_view("true") : std::string_view("false"));
    else if constexpr (std::is_unsigned_v<T> && sizeof(T) == 1)
      out = PutSmallNumber(out, value);
    else if constexpr (std::is_signed_v<T> && sizeof(T) <= 4)
      out = rapidjson::internal::i32toa(value, out);
    else if constexpr (sizeof(T) <= 4)
      out = rapidjson::internal::u32toa(value, out);
    else if constexpr (std::is_signed_v<T>)
      out = rapidjson::internal::i64toa(value, out);
    else
      out = rapidjson::internal::u64toa(value, out);
    FWriter.EndRoom(out);
  }
  void Member(std::string_view key, std::nullptr_t) { FWriter.EndRoom(PutText(FWriter.MemberRoom(key, 4), "null")); }
  void Member(std::string_view key, std::string_view text) {
    if (!IsPlain(text)) {
      Key(key);
      Value(text);
      return;
    }
    char* out = FWriter.MemberRoom(key, text.size() + 2);
    *out++ = '"';
    out = PutText(out, text);
    *out++ = '"';
    FWriter.EndRoom(out);
  }
  void Member(std::string_view key, const char* text) { Member(key, std::string_view(text)); }
  void Member(std::string_view key, const std::string& text) { Member(key, std::string_view(text)); }
  // A member whose value a writer made before (Text), copied as it stands.
  void WrittenMember(std::string_view key, std::string_view json) {
    FWriter.EndRoom(PutText(FWriter.MemberRoom(key, json.size()), json));
  }

  // A member whose value is the array of the numbers get(0) to get(count - 1), each from 0 to
  // 999, written in one pass: the parameter values are the most numerous values of a document.
  template <typename Get>
  void SmallNumbersMember(std::string_view key, int count, Get get) {
    char* out = FWriter.MemberRoom(key, 2 + 4 * static_cast<size_t>(std::max(count, 0)));
    *out++ = '[';
    for (int i = 0; i < count; ++i) {
      if (i > 0) *out++ = ',';
      out = PutSmallNumber(out, get(i));
    }
    *out++ = ']';
    FWriter.EndRoom(out);
  }

  // A string of two upper-case hexadecimal digits per byte of bytes. Bytes is a range of uint8_t.
  template <typename Bytes>
  void Hex(const Bytes& bytes) {
    char* out = HexString(std::size(bytes));
    for (uint8_t byte : bytes) out = PutHexByte(out, byte);
  }
  // Room for a string of 2 * byteCount hexadecimal digits, which the caller fills in place, from
  // the returned position on (PutHexByte).
  char* HexString(size_t byteCount) { return FWriter.PlainString(2 * byteCount); }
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
  // Adds values and members that need no escapes, filled in place. rapidjson's own pretty writer
  // extends the writer so, through its separators (Prefix) and its count of values per level.
  class TStreamWriter : public rapidjson::Writer<rapidjson::StringBuffer> {
  public:
    using Writer::Writer;
    // Room for a string of length characters none of which needs an escape, quotes placed.
    char* PlainString(size_t length) {
      Prefix(rapidjson::kStringType);
      char* text = os_->Push(length + 2);
      text[0] = '"';
      text[length + 1] = '"';
      EndValue(true);
      return text + 1;
    }
    // A value as it stands.
    void Copy(std::string_view json) {
      Prefix(rapidjson::kArrayType);  // any type but that of a key
      std::memcpy(os_->Push(json.size()), json.data(), json.size());
      EndValue(true);
    }
    // Room for a member of the current object: the separator, the key in quotes and the colon are
    // placed, and up to valueRoom characters of the value follow from the returned position;
    // EndRoom gives back what the value left over. The object counts a key and a value, as after
    // Key and a value of rapidjson's own.
    char* MemberRoom(std::string_view key, size_t valueRoom) {
      Level* level = level_stack_.template Top<Level>();
      size_t room = key.size() + 4 + valueRoom;
      char* out = os_->Push(room);
      FRoomEnd = out + room;
      if (level->valueCount > 0) *out++ = ',';
      level->valueCount += 2;
      *out++ = '"';
      std::memcpy(out, key.data(), key.size());
      out += key.size();
      *out++ = '"';
      *out++ = ':';
      return out;
    }
    void EndRoom(char* end) { os_->Pop(static_cast<size_t>(FRoomEnd - end)); }

  private:
    char* FRoomEnd = nullptr;
  };

  static char* PutText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
  }

  static char* PutSmallNumber(char* out, unsigned number) {
    const char* pairs = rapidjson::internal::GetDigitsLut();  // "00" to "99"
    if (number < 10) {
      *out = static_cast<char>('0' + number);
      return out + 1;
    }
    if (number >= 100) *out++ = static_cast<char>('0' + number / 100 % 10);
    std::memcpy(out, pairs + 2 * (number % 100), 2);
    return out + 2;
  }

  static const char kHexPairs[513];

  rapidjson::StringBuffer FBuffer;
  TStreamWriter FWriter;
  std::string FUtf8;
};

}  // namespace ps
