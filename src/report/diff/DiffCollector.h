#pragma once
// Where diff's comparisons put their changes: the collector of one slot's changes, the chunks both
// files decoded, and the changes of two lists of values.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/Format.h"
#include "format/ChunkTable.h"
#include "format/DecodedChunk.h"
#include "format/Patch.h"
#include "report/diff/DiffTexts.h"
#include "report/diff/PatchDiff.h"

namespace ps {

// Where a change lies, for programs: -1 or empty where it does not apply.
struct TWhere {
  std::string_view Area;
  int ModuleIndex = -1;
  int Param = -1;
  std::string_view ParamName;
  int Variation = -1;
  int Control = -1;
};

class TCollector {
public:
  TCollector(std::vector<TDiffChange>& changes, int slot) : FChanges(changes), FSlot(slot) {}

  TDiffChange& Add(const std::string& section, char sign, const char* kind, std::string text, const TWhere& where = {}) {
    TDiffChange& change = FChanges.emplace_back();
    change.Slot = FSlot;
    change.Section = section;
    change.Sign = sign;
    change.Kind = kind;
    change.Text = std::move(text);
    change.Area = where.Area;
    change.ModuleIndex = where.ModuleIndex;
    change.Param = where.Param;
    change.ParamName = where.ParamName;
    change.Variation = where.Variation;
    change.Control = where.Control;
    return change;
  }
  // A value that changed: its stored numbers in both files (none where a file lacks it).
  void AddValue(const std::string& section, const char* kind, std::string text, const TWhere& where,
                std::optional<int> from, std::optional<int> to) {
    TDiffChange& change = Add(section, '~', kind, std::move(text), where);
    change.Old = from;
    change.New = to;
  }
  // The slot of the changes added from here on.
  void SetSlot(int slot) { FSlot = slot; }
  std::vector<TDiffChange>& Changes() { return FChanges; }

private:
  std::vector<TDiffChange>& FChanges;
  int FSlot;
};

// Whether a chunk is known, or read whole, on both sides (inA, inB); else it is marked not decoded
// where one of them is not, and not compared.
inline bool MarkUnlessBoth(bool inA, bool inB, const std::string& caption, const std::string& section, TCollector& out) {
  if (inA && inB) return true;
  const char* where = !inA && !inB ? "A and B" : !inA ? "A" : "B";
  out.Add(section, '?', "notDecoded", caption + ": not decoded in " + where);
  return false;
}

// Whether the fields of both chunks were read to their end.
inline bool BothRead(const TDecodeStatus& a, const TDecodeStatus& b, const std::string& caption,
                     const std::string& section, TCollector& out) {
  return MarkUnlessBoth(a.Decoded, b.Decoded, caption, section, out);
}

// Which chunks of a pair are known on both sides: what one side did not decode is marked once and
// not compared.
class TKnown {
public:
  TKnown(const TPatch& a, const TPatch& b, TCollector& out) : FA(a), FB(b), FOut(out) {}

  // Whether both files decoded as far as the chunk at place i of the row, so that what they hold
  // there, a chunk or none, is known.
  bool Both(const TChunkRow& row, int i, const std::string& section) {
    auto slot = static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i);
    return MarkUnlessBoth(FA.SlotKnown(slot), FB.SlotKnown(slot), ChunkCaption(row, i), section, FOut);
  }

private:
  const TPatch& FA;
  const TPatch& FB;
  TCollector& FOut;
};

// Each index at which two lists of values differ (one may be shorter than the other): its index,
// its name (name(i), empty for none: then fallback and its number), both values and the change in
// words with the texts of texts.Of(i, values).
template <typename Name, typename Texts, typename Emit>
void CompareValueLists(std::span<const uint8_t> x, std::span<const uint8_t> y, Name name, const char* fallback,
                       const Texts& texts, Emit emit) {
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    if (i < x.size() && i < y.size() && x[i] == y[i]) continue;
    auto value = [&](std::span<const uint8_t> values) {
      return i < values.size() ? std::optional<int>(values[i]) : std::nullopt;
    };
    std::string_view named = name(i);
    std::string label = !named.empty() ? std::string(named) : Format("%s %d", fallback, static_cast<int>(i) + 1);
    emit(static_cast<int>(i), named, label, value(x), value(y), ValueChange(value(x), value(y), texts.Of(i, x), texts.Of(i, y)));
  }
}

}  // namespace ps
