/*
 * Describes each field of the patch description as a row of width, names and accessor functions,
 * so that code walking the rows need not know the members behind them. Fourteen rows get their
 * accessors from templates over a member pointer; the row of seven bytes has its own pair, which
 * uses the index. FieldText works from a row alone: it fetches the value through Get and picks the
 * wording by Show and FindName.
 */
#include "format/DescriptionFields.h"

#include <array>
#include <type_traits>

#include "format/PatchDescription.h"
#include "text/NameTables.h"

namespace ps {
namespace {

using TD = TPatchDescription;
using S = TFieldShow;

// Accessors of one member: plain numbers and flags.
template <auto Member>
uint32_t GetMember(const TD& d, int) {
  // The index is ignored, since Field gives such a row a Count of 1.
  return static_cast<uint32_t>(d.*Member);
}
template <auto Member>
void SetMember(TD& d, int, uint32_t value) {
  using T = std::remove_reference_t<decltype(d.*Member)>;
  // Narrows to the member's own type without a range check, so the caller has to keep the value
  // within the row's Bits.
  d.*Member = static_cast<T>(value);
}
uint32_t GetUnknown1(const TD& d, int i) { return d.Unknown1[static_cast<size_t>(i)]; }
void SetUnknown1(TD& d, int i, uint32_t value) { d.Unknown1[static_cast<size_t>(i)] = static_cast<uint8_t>(value); }

template <auto Member>
constexpr TDescriptionField Field(std::string_view label, std::string_view key, std::string_view diffName, uint8_t bits,
                                  TFieldShow show, const std::string* (*findName)(int), bool decoded, uint8_t rank) {
  return {label, key, diffName, bits, 1, show, findName, decoded, rank, GetMember<Member>, SetMember<Member>};
}

// The rows stand in file order, so moving one or changing a width shifts the fields after it. The
// widths add up to 108 bits: 56 for the seven bytes of Unknown1 and 52 for the rest. DiffRank is a
// separate order that uses each of 0 to 14 once.
const std::array<TDescriptionField, 15> kFields = {{
    {"Unknown1", "unknown1", "unknown1", 8, 7, S::Bytes, nullptr, false, 12, GetUnknown1, SetUnknown1},
    Field<&TD::Unknown2>("Unknown2", "unknown2", "unknown2", 5, S::Bits, nullptr, false, 13),
    Field<&TD::VoiceCount>("VoiceCount", "voiceCount", "voices", 5, S::Number, nullptr, true, 0),
    Field<&TD::BarPosition>("BarPosition", "barPosition", "bar position", 14, S::Number, nullptr, true, 4),
    Field<&TD::Unknown3>("Unknown3", "unknown3", "unknown3", 3, S::Bits, nullptr, false, 14),
    Field<&TD::RedVisible>("RedVisible", "redVisible", "red shown", 1, S::Bool, nullptr, true, 5),
    Field<&TD::BlueVisible>("BlueVisible", "blueVisible", "blue shown", 1, S::Bool, nullptr, true, 6),
    Field<&TD::YellowVisible>("YellowVisible", "yellowVisible", "yellow shown", 1, S::Bool, nullptr, true, 7),
    Field<&TD::OrangeVisible>("OrangeVisible", "orangeVisible", "orange shown", 1, S::Bool, nullptr, true, 8),
    Field<&TD::GreenVisible>("GreenVisible", "greenVisible", "green shown", 1, S::Bool, nullptr, true, 9),
    Field<&TD::PurpleVisible>("PurpleVisible", "purpleVisible", "purple shown", 1, S::Bool, nullptr, true, 10),
    Field<&TD::WhiteVisible>("WhiteVisible", "whiteVisible", "white shown", 1, S::Bool, nullptr, true, 11),
    Field<&TD::MonoPoly>("MonoPoly", "monoPoly", "mono/poly", 2, S::Named, FindMonoPolyName, true, 1),
    Field<&TD::ActiveVariation>("ActiveVariation", "activeVariation", "active variation", 8, S::Number,
                                FindVariationName, true, 3),
    Field<&TD::Category>("Category", "category", "category", 8, S::Named, FindCategoryName, true, 2),
}};

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::span<const TDescriptionField> DescriptionFields() { return kFields; }

std::string FieldText(const TDescriptionField& field, const TPatchDescription& description) {
  if (field.Show == TFieldShow::Bytes) {
    std::string text;
    for (int i = 0; i < field.Count; ++i) {
      uint32_t byte = field.Get(description, i);
      // High digit first and nothing between the bytes: 0x4D adds "4D".
      text.push_back(kHexDigits[(byte >> 4) & 15]);
      text.push_back(kHexDigits[byte & 15]);
    }
    return text;
  }
  uint32_t value = field.Get(description, 0);
  if (field.Show == TFieldShow::Bool) return value != 0 ? "yes" : "no";
  // Show is not asked here, so ActiveVariation, a Number row, also gets its name. A value its
  // table does not know falls through to the decimal number.
  if (field.FindName != nullptr)
    if (const std::string* name = field.FindName(static_cast<int>(value))) return *name;
  return std::to_string(value);
}

}  // namespace ps
