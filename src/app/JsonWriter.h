#pragma once
// The writer of the program's JSON documents: rapidjson's streaming writer into one buffer that
// keeps its room from one document to the next, so a run over a library builds no tree and makes
// no allocation per value. Documents come out compact: no blank between any two tokens.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
// Scans long strings for characters to escape sixteen at a time.
#define RAPIDJSON_SSE2
#endif
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

  // A key of this program's own: letters and digits, which need no escapes. Most keys are
  // literals, whose length the copy knows beforehand.
  void Key(std::string_view key) { std::memcpy(FWriter.PlainString(key.size()), key.data(), key.size()); }
  template <size_t N>
  void Key(const char (&key)[N]) {
    std::memcpy(FWriter.PlainString(N - 1), key, N - 1);
  }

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
  // The text of the pieces one after the other, without building it first.
  void Joined(std::initializer_list<std::string_view> pieces);

  template <typename TKey, typename T>
  void Member(const TKey& key, const T& value) {
    Key(key);
    Value(value);
  }

  // A value that a writer made before (Text), copied as it stands.
  void Written(std::string_view json) { FWriter.Copy(json); }

  // An array of the numbers get(0) to get(count - 1), each from 0 to 999, in one pass: the
  // parameter values are the most numerous values of a document.
  template <typename Get>
  void SmallNumbers(int count, Get get) {
    FWriter.StartArray();
    if (count > 0) {
      size_t room = 4 * static_cast<size_t>(count);
      char* start = FWriter.Raw(room);
      char* out = PutSmallNumber(start, get(0));
      for (int i = 1; i < count; ++i) {
        *out++ = ',';
        out = PutSmallNumber(out, get(i));
      }
      FWriter.GiveBack(room - static_cast<size_t>(out - start));
    }
    FWriter.EndArray();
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

private:
  // Adds strings that need no escapes, filled in place.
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
    void Copy(std::string_view json) {
      Prefix(rapidjson::kArrayType);  // any type but that of a key
      std::memcpy(os_->Push(json.size()), json.data(), json.size());
      EndValue(true);
    }
    // Room for length characters inside the current value, written in place as they stand;
    // GiveBack returns what is left over at the end.
    char* Raw(size_t length) { return os_->Push(length); }
    void GiveBack(size_t length) { os_->Pop(length); }
  };

  static char* PutSmallNumber(char* out, unsigned number) {
    if (number >= 100) *out++ = static_cast<char>('0' + number / 100 % 10);
    if (number >= 10) *out++ = static_cast<char>('0' + number / 10 % 10);
    *out++ = static_cast<char>('0' + number % 10);
    return out;
  }

  static const char kHexPairs[513];

  rapidjson::StringBuffer FBuffer;
  TStreamWriter FWriter;
  std::string FUtf8;
  std::string FJoined;
};

}  // namespace ps
