/*
 * Turns a parameter value into its display text. TDisplayRule tries its exceptions, then reads its
 * selectors and hands the value to the first case whose keys match. The TSimpleRule of that case
 * has exceptions of its own, then writes text directly or computes a number that its Display part
 * formats. False travels back up when a reference cannot be read, a table has no entry or a number
 * cannot be written.
 */
#include "knowledge/DisplayRule.h"

#include <charconv>
#include <cmath>

namespace ps {
namespace {

const std::string* FindException(const std::vector<TRuleException>& exceptions, int v) {
  for (const TRuleException& exception : exceptions)
    if (exception.Value == v) return &exception.Text;
  return nullptr;
}

// Division in C++ cuts toward zero, so a negative remainder takes one more off: -1 by 12 gives -1,
// not 0. The divisor must be positive.
int FloorDivide(int a, int b) { return a / b - (a % b < 0 ? 1 : 0); }

// "+c" or "-c": the cents of a fine tune value, (w - 64) * 100 / 128 truncated toward zero.
void AppendCents(std::string& out, int w) {
  // 127 gives 49 and 0 gives -50; 63 is cut to 0 and is written "+0".
  int cents = (w - 64) * 100 / 128;
  if (cents >= 0) out.push_back('+');
  AppendInteger(out, cents);
}

// Half away from zero.
double RoundHalfAway(double y) { return std::copysign(std::floor(std::fabs(y) + 0.5), y); }

bool AppendPercent(std::string& out, int v) {
  // The formula below would give 99.2 for 127, so the top value is set apart to read as full.
  if (v == 127) {
    out.append("100.0");
    return true;
  }
  static const TNumberFormat kOneDecimalTrimmed = [] {
    TNumberFormat format;
    TNumberFormat::Parse("q1", format);
    return format;
  }();
  char buffer[TNumberFormat::kMaxText];
  // Rounded to tenths of a percent before formatting: 1 gives 7.8, then 8, then "0.8", while 64
  // gives "50" with its zero trimmed.
  size_t length = kOneDecimalTrimmed.Write(RoundHalfAway(v * 1000.0 / 128) / 10, buffer);
  out.append(buffer, length);
  return length > 0;
}

// Null when v is negative or past the end, which callers turn into a false result.
template <typename T>
const T* Entry(std::span<const T> entries, int v) {
  return v >= 0 && static_cast<size_t>(v) < entries.size() ? &entries[v] : nullptr;
}

}  // namespace

void AppendNoteName(std::string& out, int note) {
  static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  // Flooring keeps the name index within 0 to 11 for negative notes too: 60 gives "C4" and -1
  // gives "B-2".
  int octave = FloorDivide(note, 12);
  out.append(kNames[note - octave * 12]);
  AppendInteger(out, octave - 1);
}

bool TSimpleRule::Append(std::string& out, int v, const TValueContext& context, const TDisplayTables& tables) const {
  if (const std::string* text = FindException(Exceptions, v)) {
    out.append(*text);
    return true;
  }
  switch (Kind) {
    case TRuleKind::None:
      return false;
    case TRuleKind::Number:
      AppendInteger(out, v);
      return true;
    case TRuleKind::Offset: {
      char buffer[24];
      char* end = std::to_chars(buffer, buffer + sizeof buffer, v + Integer).ptr;
      Unit.Append(out, std::string_view(buffer, static_cast<size_t>(end - buffer)));
      return true;
    }
    case TRuleKind::Text:
      out.append(Text);
      return true;
    case TRuleKind::List:
      if (const std::string* item = Entry<std::string>(Items, v)) {
        out.append(*item);
        return true;
      }
      return false;
    case TRuleKind::LTable:
      if (const std::string* entry = Entry(tables.Texts(Table), v)) {
        out.append(*entry);
        return true;
      }
      return false;
    case TRuleKind::Pct:
      return AppendPercent(out, v);
    case TRuleKind::Note:
      AppendNoteName(out, v + Integer);
      return true;
    case TRuleKind::WithCents: {
      int w = 0;
      // Both steps that can fail come before the cents are added, so a false result leaves no
      // half-written text.
      if (!Ref.Read(v, context, w) || !Inner->Append(out, v, context, tables)) return false;
      out.append("  ");
      AppendCents(out, w);
      return true;
    }
    default:
      return AppendComputed(out, v, context, tables);
  }
}

bool TSimpleRule::AppendComputed(std::string& out, int v, const TValueContext& context,
                                 const TDisplayTables& tables) const {
  double x = 0;
  int w = 0;
  switch (Kind) {
    case TRuleKind::Lin:
      x = (A * v + B) / C;
      break;
    case TRuleKind::Recip: {
      double divisor = B * v + C;
      // A zero divisor has no value to show, so the rule gives no text.
      if (divisor == 0) return false;
      x = A / divisor;
      break;
    }
    case TRuleKind::Exp:
      // The result is A at v = B and doubles each time v rises by C.
      x = A * std::pow(2.0, (v - B) / C);
      break;
    case TRuleKind::ExpFine:
      if (!Ref.Read(v, context, w)) return false;
      // The fine value w is centred on 64, where it adds nothing to the exponent.
      x = A * std::pow(2.0, ((v - B) + (w - 64) / K) / C);
      break;
    case TRuleKind::Table: {
      const double* entry = Entry(tables.Numbers(Table), v);
      if (entry == nullptr) return false;
      x = *entry / A;
      break;
    }
    case TRuleKind::OpRatio: {
      if (!Ref.Read(v, context, w)) return false;
      // A v of 0 counts as one half, and w is a percentage added on top: v = 2 with w = 50 gives
      // 3.
      double c = v == 0 ? 0.5 : v;
      x = (c * (100 + w)) / 100;
      break;
    }
    default:
      return false;
  }
  return Display.Append(out, x);
}

bool TDisplayRule::Append(std::string& out, int v, const TValueContext& context, const TDisplayTables& tables) const {
  // Comes before the selectors, so an exception still shows when a selector cannot be read.
  if (const std::string* text = FindException(Exceptions, v)) {
    out.append(*text);
    return true;
  }
  // Selectors must not number more than kMaxSelectors, and no case may have more keys than there
  // are selectors.
  int keys[kMaxSelectors];
  for (size_t i = 0; i < Selectors.size(); ++i)
    if (!Selectors[i].Read(v, context, keys[i])) return false;
  for (const TRuleCase& ruleCase : Cases) {
    bool matches = true;
    for (size_t i = 0; i < ruleCase.Keys.size() && matches; ++i) matches = ruleCase.Keys[i].Matches(keys[i]);
    // The first match is final: if its rule fails, later cases are not tried. A case without keys
    // matches any value, so it belongs last.
    if (matches) return ruleCase.Rule.Append(out, v, context, tables);
  }
  return false;
}

// Collects the selectors and the references of the rules, following each Inner chain. The pointers
// lead into this object and go stale if Selectors or Cases are resized. The kinds tested here are
// those whose Append reads Ref; a new kind that reads it must be added.
std::vector<TValueRef*> TDisplayRule::Refs() {
  std::vector<TValueRef*> refs;
  for (TValueRef& selector : Selectors) refs.push_back(&selector);
  for (TRuleCase& ruleCase : Cases)
    for (TSimpleRule* rule = &ruleCase.Rule; rule != nullptr; rule = rule->Inner.get())
      if (rule->Kind == TRuleKind::ExpFine || rule->Kind == TRuleKind::WithCents || rule->Kind == TRuleKind::OpRatio)
        refs.push_back(&rule->Ref);
  return refs;
}

}  // namespace ps
