#pragma once
// The fields of the patch description chunk, one row each in file order: their width, the label of
// the report, the JSON key, the name a comparison gives them and how their values read. Reading,
// the report, the JSON document, diff and the content fingerprint all walk this table.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ps {

class TPatchDescription;

// How the report writes a field's value.
enum class TFieldShow : uint8_t {
  Bytes,   // "[ 01 02 ...]", the bytes in hex
  Bits,    // "#0101", every bit of the field
  Number,  // in decimal
  Bool,    // "True" / "False"
  Named,   // the name of its table; a value without one raises ERangeError
};

struct TDescriptionField {
  std::string_view Label;     // the report's, "VoiceCount"
  std::string_view JsonKey;   // "voiceCount"
  std::string_view DiffName;  // "voices"
  uint8_t Bits;               // of one value
  uint8_t Count;              // values of the field: the seven bytes of Unknown1, else 1
  TFieldShow Show;
  // The names of the values for people, or none: their number stands for them.
  const std::string* (*FindName)(int value);
  // Whether its meaning is known, so that it is part of the patch's content.
  bool Decoded;
  // Where comparisons list it: what a player changes first.
  uint8_t DiffRank;
  uint32_t (*Get)(const TPatchDescription& description, int i);
  void (*Set)(TPatchDescription& description, int i, uint32_t value);
};

// Every field, in file order.
std::span<const TDescriptionField> DescriptionFields();

// The field's value as people read it: its name, "yes"/"no" for a flag, the bytes in hex, else the
// number.
std::string FieldText(const TDescriptionField& field, const TPatchDescription& description);

}  // namespace ps
