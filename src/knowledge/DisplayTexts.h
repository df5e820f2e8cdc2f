#pragma once
// The texts of values by their display rules, for one thread of work. A library shows the same few
// values again and again, so each text a rule made is kept and given again without the rule's
// arithmetic: by row and value for a rule that reads no other value, else by row, value and the
// values it read. An output keeps them in the form it writes them in (a JSON string, HTML text),
// made once for each text kept.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/DisplayRules.h"

namespace ps {

class TDisplayTexts {
public:
  // Appends the form a text is given in.
  using TEncode = std::function<void(std::string_view text, std::string& out)>;

  // rules: none shows every value as its number. Borrowed. encode: the form of the texts given;
  // none gives them as they are.
  explicit TDisplayTexts(const TDisplayRules* rules, TEncode encode = {});

  const TDisplayRules* Rules() const { return FRules; }
  // The text of the value by the row's rule (none: the plain number), as
  // TDisplayRules::AppendRowText gives it, in the form asked for; valid until the next call.
  std::string_view Text(const TDisplayRow* row, int value, const TValueContext& context) {
    // Inline for the text made before, as nearly every text of a library is.
    if (row != nullptr && row->Dependencies.empty() && value >= 0 && value < 128 &&
        static_cast<size_t>(row->Serial) < FByRow.size()) {
      const TRowTexts* texts = FByRow[static_cast<size_t>(row->Serial)].get();
      if (texts != nullptr) {
        TPlace place = texts->Places[static_cast<size_t>(value)];
        if (place.Made) return std::string_view(texts->Buffer.data() + place.Start, place.Length);
      }
    }
    return Make(row, value, context);
  }

private:
  // Where a text lies in its row's buffer; the fields side by side, so that finding a text reads
  // few lines of memory.
  struct TPlace {
    uint16_t Start = 0;
    uint8_t Length = 0;
    bool Made = false;
  };
  // The texts of one row's values 0..127 as they are made.
  struct TRowTexts {
    std::string Buffer;
    std::array<TPlace, 128> Places{};
  };
  // A text of a rule that reads other values: its row, the value and the values read, packed.
  struct TKept {
    const TDisplayRow* Row = nullptr;
    uint64_t Key = 0;
    uint8_t Length = 0;
    std::array<char, 31> Text{};
  };
  static constexpr size_t kSlots = 4096;

  std::string_view Make(const TDisplayRow* row, int value, const TValueContext& context);
  std::string_view Made(const TDisplayRow& row, int value, const TValueContext& context);
  std::string_view Encoded(std::string_view text);
  // The text of the value as texts keeps it, made by make the first time.
  template <typename TMake>
  std::string_view Kept(TRowTexts& texts, int value, TMake make);
  std::string_view ByValue(const TDisplayRow& row, int value);
  std::string_view ByValues(const TDisplayRow& row, int value, const TValueContext& context);
  // The value and the values the row reads, a byte each, or false when they do not fit.
  static bool Pack(const TDisplayRow& row, int value, const TValueContext& context, uint64_t& key);

  const TDisplayRules* FRules;
  TEncode FEncode;
  std::string FText;
  std::string FEncoded;
  std::vector<std::unique_ptr<TRowTexts>> FByRow;  // by the row's serial number
  std::unique_ptr<TRowTexts> FPlain;               // the plain numbers
  std::vector<TKept> FKept;
};

}  // namespace ps
