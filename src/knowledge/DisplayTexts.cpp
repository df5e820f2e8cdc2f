/*
 * Makes the texts of values and keeps them, so that a repeated value costs a lookup. Make is the
 * slow path behind the inline Text: values without a row go to one table of plain numbers, rows
 * without dependencies to a table of their own, and the rest to a fixed hash table. FText and
 * FEncoded are scratch strings that later calls overwrite, so a returned view has to be used
 * before the next call.
 */
#include "knowledge/DisplayTexts.h"

#include <cstring>

namespace ps {

TDisplayTexts::TDisplayTexts(const TDisplayRules* rules, TEncode encode) : FRules(rules), FEncode(std::move(encode)) {
  if (rules != nullptr) FByRow.resize(static_cast<size_t>(rules->RowCount()));
}

std::string_view TDisplayTexts::Make(const TDisplayRow* row, int value, const TValueContext& context) {
  if (FRules == nullptr || row == nullptr) {
    if (value < 0 || value >= 128) {
      FText = std::to_string(value);
      return Encoded(FText);
    }
    // The plain numbers are few: kept by value, as a row's texts.
    if (!FPlain) FPlain = std::make_unique<TRowTexts>();
    return Kept(*FPlain, value, [&] {
      FText = std::to_string(value);
      return Encoded(FText);
    });
  }
  // Places has 128 entries, so a value outside 0..127 goes to ByValues even when the row has no
  // dependencies.
  if (row->Dependencies.empty() && value >= 0 && value < 128) return ByValue(*row, value);
  return ByValues(*row, value, context);
}

std::string_view TDisplayTexts::Encoded(std::string_view text) {
  if (!FEncode) return text;
  FEncoded.clear();
  FEncode(text, FEncoded);
  return FEncoded;
}

std::string_view TDisplayTexts::Made(const TDisplayRow& row, int value, const TValueContext& context) {
  FText.clear();
  FRules->AppendRowText(FText, &row, value, context);
  return Encoded(FText);
}

template <typename TMake>
std::string_view TDisplayTexts::Kept(TRowTexts& texts, int value, TMake make) {
  TPlace& place = texts.Places[static_cast<size_t>(value)];
  if (!place.Made) {
    std::string_view text = make();
    // Start has 16 bits and Length 8. With 65530 bytes in the buffer a text of 5 is still kept,
    // while one of 6 is given from the scratch string and made anew each time.
    if (text.size() > 255 || texts.Buffer.size() + text.size() > 0xFFFF) return text;
    place = {static_cast<uint16_t>(texts.Buffer.size()), static_cast<uint8_t>(text.size()), true};
    texts.Buffer.append(text);
  }
  // The view is taken after the append, which may move the buffer.
  return std::string_view(texts.Buffer).substr(place.Start, place.Length);
}

std::string_view TDisplayTexts::ByValue(const TDisplayRow& row, int value) {
  std::unique_ptr<TRowTexts>& texts = FByRow[static_cast<size_t>(row.Serial)];
  if (!texts) texts = std::make_unique<TRowTexts>();
  return Kept(*texts, value, [&] { return Made(row, value, {}); });
}

std::string_view TDisplayTexts::ByValues(const TDisplayRow& row, int value, const TValueContext& context) {
  uint64_t key = 0;
  if (!Pack(row, value, context, key)) return Made(row, value, context);
  if (FKept.empty()) FKept.resize(kSlots);
  uint64_t hash = static_cast<uint64_t>(row.Serial) * 0x9E3779B97F4A7C15ull ^ key * 0xC2B2AE3D27D4EB4Full;
  // Bits 40 to 51 of the hash choose the slot. Row and key are compared in full, so a collision
  // costs only a remake.
  TKept& slot = FKept[(hash >> 40) % kSlots];
  if (slot.Row == &row && slot.Key == key) return std::string_view(slot.Text.data(), slot.Length);
  std::string_view text = Made(row, value, context);
  if (text.size() <= slot.Text.size()) {
    slot.Row = &row;
    slot.Key = key;
    slot.Length = static_cast<uint8_t>(text.size());
    std::memcpy(slot.Text.data(), text.data(), text.size());
  }
  return text;
}

bool TDisplayTexts::Pack(const TDisplayRow& row, int value, const TValueContext& context, uint64_t& key) {
  // The value and seven dependencies fill the 64 bits; an eighth would push the value out.
  if (row.Dependencies.size() > 7 || value < 0 || value > 255) return false;
  key = static_cast<uint64_t>(value);
  for (const TValueRef& ref : row.Dependencies) {
    std::span<const uint8_t> values = ref.Source == TValueRef::TSource::Param ? context.Params : context.Modes;
    // A value the context lacks reads as 0xFF, apart from every stored value, which is 0..127.
    uint64_t read = static_cast<size_t>(ref.Index) < values.size() ? values[static_cast<size_t>(ref.Index)] : 0xFF;
    // Value 5 with the read values 64 and a missing one packs to 0x0540FF.
    key = key << 8 | read;
  }
  return true;
}

}  // namespace ps
