#pragma once
// A display rule in its compiled form: what turns a stored value into the text the instrument
// shows. The row reader builds it from the rule text once; evaluating it parses nothing and
// allocates nothing once the target string has room.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "knowledge/DisplayFormat.h"
#include "knowledge/DisplayTables.h"

namespace ps {

enum class TValueKind : uint8_t { Param, Mode };

// The other values of the module a value belongs to: its parameters in the same variation and
// its modes (for a patch setting: the values of its set in the same variation, and no modes).
struct TValueContext {
  std::span<const uint8_t> Params;
  std::span<const uint8_t> Modes;
};

// The note's name and octave: "C-1" for 0, "C4" for 60, "G9" for 127.
void AppendNoteName(std::string& out, int note);

// A value a rule reads: "v" (the shown value itself), "pN" or "mN".
struct TValueRef {
  enum class TSource : uint8_t { Value, Param, Mode };
  TSource Source = TSource::Value;
  int Index = 0;
  // The range of the referenced row, set when the rows are linked; a value outside it is not read.
  int Low = 0;
  int High = -1;

  // False when the context lacks the value or it lies outside its row's range.
  bool Read(int value, const TValueContext& context, int& result) const {
    if (Source == TSource::Value) {
      result = value;
      return true;
    }
    std::span<const uint8_t> values = Source == TSource::Param ? context.Params : context.Modes;
    if (static_cast<size_t>(Index) >= values.size()) return false;
    result = values[Index];
    return result >= Low && result <= High;
  }
};

// "{value=text,...}": fixed texts for single values, tested before anything else.
struct TRuleException {
  int Value = 0;
  std::string Text;
};

enum class TRuleKind : uint8_t {
  None, Number, Offset, Text, List, LTable, Pct, Lin, Recip, Exp, ExpFine, Table, Note, WithCents, OpRatio
};

// A rule of one kind, with its arguments: a case of a "by" rule or a whole rule.
struct TSimpleRule {
  std::vector<TRuleException> Exceptions;
  TRuleKind Kind = TRuleKind::None;
  double A = 0, B = 0, C = 0, K = 0;  // the numbers of lin, recip, exp, expfine; A is the divisor of table
  int Integer = 0;                    // K of offset and note
  TValueRef Ref;                      // of expfine, withcents and opratio
  int Table = -1;                     // of table and ltable
  std::string Text;                   // of text
  std::vector<std::string> Items;     // of list
  TUnit Unit;                         // of offset
  TDisplayPart Display;               // of the kinds that compute a number
  std::unique_ptr<TSimpleRule> Inner;  // of withcents

  // Appends the text of v; false when no text applies (the caller shows the plain number).
  bool Append(std::string& out, int v, const TValueContext& context, const TDisplayTables& tables) const;

private:
  bool AppendComputed(std::string& out, int v, const TValueContext& context, const TDisplayTables& tables) const;
};

// One alternative list of a "by" case: "*" (no spans) or "a|b-c".
struct TKeyPattern {
  struct TSpan {
    int Low, High;
  };
  std::vector<TSpan> Spans;

  bool Matches(int value) const {
    if (Spans.empty()) return true;
    for (const TSpan& span : Spans)
      if (value >= span.Low && value <= span.High) return true;
    return false;
  }
};

struct TRuleCase {
  std::vector<TKeyPattern> Keys;  // one per selector
  TSimpleRule Rule;
};

// A whole rule: its exceptions, then the first case whose keys match the selectors' values. A
// rule without "by" has no selectors and one case without keys.
struct TDisplayRule {
  static constexpr size_t kMaxSelectors = 8;
  // The bound of the shown values and of the whole numbers of a rule, so that no sum overflows.
  static constexpr int kMaxValue = 1 << 20;

  std::vector<TRuleException> Exceptions;
  std::vector<TValueRef> Selectors;
  std::vector<TRuleCase> Cases;

  // As TSimpleRule::Append.
  bool Append(std::string& out, int v, const TValueContext& context, const TDisplayTables& tables) const;
  // Every value reference of the rule, "v" included, for linking them to their rows.
  std::vector<TValueRef*> Refs();
};

}  // namespace ps
