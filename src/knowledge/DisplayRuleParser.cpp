/*
 * Turns the text of one display rule into a TDisplayRule in a single pass from left to right. The
 * outer level takes off the exceptions and tells a plain rule, stored as one case without keys,
 * from a "by" rule, which is cut into selectors and cases; both end in the same parser for simple
 * rules. Helpers that take rest by reference consume what they read, so the order of the calls is
 * the order of the arguments in the text. The pieces are views into the caller's text, which lets
 * a fault be raised at the column where the faulty piece starts.
 */
#include "knowledge/DisplayRuleParser.h"

#include <initializer_list>
#include <vector>

#include "common/Format.h"
#include "knowledge/DecimalText.h"

namespace ps {
namespace {

// The highest N in pN and mN, equal to TDisplayRules::kMaxIndex, the highest index a row can have.
constexpr int kMaxRefIndex = 127;
constexpr int kMaxValue = TDisplayRule::kMaxValue;
// The blanks belong to the separators: a ';' or '=' without a blank on both sides stays part of
// the text around it. No case of a by rule can hold " ; " in its own text.
constexpr std::string_view kCaseSeparator = " ; ";
constexpr std::string_view kKeySeparator = " = ";

struct TKindName {
  std::string_view Name;
  TRuleKind Kind;
};
// Names are matched whole and in exact case. A new kind needs an entry here and a branch in the
// switch of ParseSimple, or its arguments are left unread.
constexpr TKindName kKindNames[] = {
    {"none", TRuleKind::None},       {"number", TRuleKind::Number},       {"offset", TRuleKind::Offset},
    {"text", TRuleKind::Text},       {"list", TRuleKind::List},           {"ltable", TRuleKind::LTable},
    {"pct", TRuleKind::Pct},         {"lin", TRuleKind::Lin},             {"recip", TRuleKind::Recip},
    {"exp", TRuleKind::Exp},         {"expfine", TRuleKind::ExpFine},     {"table", TRuleKind::Table},
    {"note", TRuleKind::Note},       {"withcents", TRuleKind::WithCents}, {"opratio", TRuleKind::OpRatio}};

// The parts of text between the separators.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  // Gets at least one part even for an empty text, so parts[0] exists. Two separators in a row
  // give an empty part: "a||b" becomes "a", "" and "b".
  std::vector<std::string_view> parts;
  for (;;) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + separator.size());
  }
}

// Works on one rule text and keeps references to the tables and the file, so both must outlive it;
// ParseDisplayRule uses it as a temporary within one call.
class TRuleParser {
public:
  TRuleParser(std::string_view text, const TDisplayTables& tables, const TTabbedFile& file, int column)
      : FText(text), FTables(tables), FFile(file), FColumn(column) {}

  // Exceptions taken off here belong to the whole rule. ParseSimple looks for exceptions again, so
  // "{0=Off} {1=On} pct" puts 0 into the rule and 1 into its only case.
  TDisplayRule ParseRule() {
    TDisplayRule rule;
    std::string_view rest = FText;
    if (rest.empty()) Fail(rest, "Rule expected");
    rule.Exceptions = ParseExceptions(rest);
    if (rest.starts_with("by ")) {
      rest.remove_prefix(3);
      ParseBy(rest, rule);
    } else {
      rule.Cases.push_back({{}, ParseSimple(rest)});
    }
    return rule;
  }

private:
  // Raises the fault at the start of part, a view into the rule text.
  [[noreturn]] void Fail(std::string_view part, std::string_view what) const {
    // The pointer difference is the offset within the rule, so part must be cut from FText and not
    // from a copy. With the rule at column 40, the x in "pct x" is reported at 44. An empty rest
    // still works, as it keeps its position.
    FFile.Error(FColumn + static_cast<int>(part.data() - FText.data()), what);
  }

  // The token up to the next blank, taken off rest.
  std::string_view Token(std::string_view& rest, std::string_view what) const {
    // Two blanks in a row give an empty token and fail, as does a rest that is used up. For the
    // last token find returns npos, so substr takes everything and rest becomes empty.
    size_t blank = rest.find(' ');
    std::string_view token = rest.substr(0, blank);
    if (token.empty()) Fail(rest, Format("%s expected", what));
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    return token;
  }

  void ExpectEnd(std::string_view rest) const {
    if (!rest.empty()) Fail(rest, Format("Nothing more expected, not '%s'", rest));
  }

  // Within +-kMaxValue, so that adding a value to it cannot overflow.
  int Integer(std::string_view& rest, std::string_view what) const {
    std::string_view token = Token(rest, what);
    int value = 0;
    if (!ParseInteger(token, value) || value < -kMaxValue || value > kMaxValue)
      Fail(token, Format("%s expected (%d..%d), not '%s'", what, -kMaxValue, kMaxValue, token));
    return value;
  }

  double Decimal(std::string_view& rest, std::string_view what) const {
    std::string_view token = Token(rest, what);
    double value = 0;
    if (!ParseDecimal(token, value)) Fail(token, Format("%s expected, not '%s'", what, token));
    return value;
  }

  TValueRef Ref(std::string_view token) const {
    TValueRef ref;
    if (token == "v") return ref;
    if (!token.empty() && (token[0] == 'p' || token[0] == 'm')) {
      ref.Source = token[0] == 'p' ? TValueRef::TSource::Param : TValueRef::TSource::Mode;
      // The sign test is the lower bound: without it "p-5" would pass the comparison with
      // kMaxRefIndex. The row's range stays empty (0..-1) until the rows are linked.
      if (ParseInteger(token.substr(1), ref.Index) && token[1] != '-' && ref.Index <= kMaxRefIndex) return ref;
    }
    Fail(token, Format("Value reference (v, pN or mN) expected, not '%s'", token));
  }

  // "{value=text,...} " at the start of rest, taken off it; none when rest starts otherwise.
  std::vector<TRuleException> ParseExceptions(std::string_view& rest) const {
    std::vector<TRuleException> exceptions;
    if (!rest.starts_with('{')) return exceptions;
    // The first '}' closes the list and commas part the items, so an exception text can hold
    // neither. It can hold '=', since only the first one in an item counts. In "{0=Off,127=Max}
    // pct" close is 14 and the 13 characters between the braces are split; "{}" fails because it
    // yields one empty item.
    size_t close = rest.find('}');
    if (close == std::string_view::npos) Fail(rest, "'}' expected");
    for (std::string_view item : Split(rest.substr(1, close - 1), ",")) {
      size_t equals = item.find('=');
      TRuleException exception;
      if (equals == std::string_view::npos || !ParseInteger(item.substr(0, equals), exception.Value))
        Fail(item, Format("Exception 'value=text' expected, not '%s'", item));
      exception.Text = item.substr(equals + 1);
      if (exception.Text.empty()) Fail(item, "Exception text expected");
      exceptions.push_back(std::move(exception));
    }
    rest.remove_prefix(close + 1);
    // Just one blank is dropped here, so a second one makes the next Token fail.
    if (!rest.starts_with(' ') || rest.size() == 1) Fail(rest, "Rule expected after the exceptions");
    rest.remove_prefix(1);
    return exceptions;
  }

  // Example: "by m0,p3 ; 0,* = pct ; 1,2|5-7 = note 12" gives the selectors m0 and p3 and two
  // cases. The cases keep their order, because the first match wins and a catch-all case hides
  // those after it.
  void ParseBy(std::string_view rest, TDisplayRule& rule) const {
    std::vector<std::string_view> parts = Split(rest, kCaseSeparator);
    for (std::string_view selector : Split(parts[0], ",")) rule.Selectors.push_back(Ref(selector));
    if (rule.Selectors.size() > TDisplayRule::kMaxSelectors)
      Fail(parts[0], Format("At most %d selectors expected", static_cast<int>(TDisplayRule::kMaxSelectors)));
    if (parts.size() < 2) Fail(parts[0], "' ; ' and a case expected after the selectors");
    for (size_t i = 1; i < parts.size(); ++i) rule.Cases.push_back(ParseCase(parts[i], rule.Selectors.size()));
  }

  TRuleCase ParseCase(std::string_view text, size_t selectorCount) const {
    // Only the first " = " separates, so the rule after it may contain another one.
    size_t equals = text.find(kKeySeparator);
    if (equals == std::string_view::npos) Fail(text, "Case 'keys = rule' expected");
    TRuleCase ruleCase;
    std::string_view keys = text.substr(0, equals);
    for (std::string_view pattern : Split(keys, ",")) ruleCase.Keys.push_back(Pattern(pattern));
    if (ruleCase.Keys.size() != selectorCount)
      Fail(keys, Format("%d patterns expected, one per selector", static_cast<int>(selectorCount)));
    std::string_view simple = text.substr(equals + kKeySeparator.size());
    // Tested here for a clear message; ParseSimple would only report 'by' as an unknown kind.
    if (simple.starts_with("by ")) Fail(simple, "A by rule cannot be nested");
    ruleCase.Rule = ParseSimple(simple);
    return ruleCase;
  }

  TKeyPattern Pattern(std::string_view text) const {
    TKeyPattern pattern;
    if (text == "*") return pattern;
    for (std::string_view alternative : Split(text, "|")) {
      // The search starts at 1 so that a leading minus counts as a sign: "-5" is one value and
      // "-5--1" the span from -5 to -1. A reversed span such as "7-3" is refused, since it could
      // match nothing.
      size_t dash = alternative.find('-', 1);
      TKeyPattern::TSpan span{};
      bool valid = dash == std::string_view::npos
                       ? ParseInteger(alternative, span.Low) && ParseInteger(alternative, span.High)
                       : ParseInteger(alternative.substr(0, dash), span.Low) &&
                             ParseInteger(alternative.substr(dash + 1), span.High) && span.Low <= span.High;
      if (!valid) Fail(alternative, Format("Value or span 'a-b' expected, not '%s'", alternative));
      pattern.Spans.push_back(span);
    }
    return pattern;
  }

  TRuleKind Kind(std::string_view token) const {
    for (const TKindName& kind : kKindNames)
      if (kind.Name == token) return kind.Kind;
    Fail(token, Format("Unknown rule kind '%s'", token));
  }

  // text tells which sort of table the kind needs. The result is a position in FTables, so the
  // compiled rule must be evaluated with the same tables.
  int Table(std::string_view& rest, bool text) const {
    std::string_view name = Token(rest, "Table name");
    int table = FTables.Find(name);
    if (table < 0) Fail(name, Format("Unknown table '%s'", name));
    if (FTables.IsText(table) != text)
      Fail(name, Format("Table '%s' holds %s, not %s", name, text ? "numbers" : "texts", text ? "texts" : "numbers"));
    return table;
  }

  TNumberFormat NumberFormat(std::string_view& rest) const {
    std::string_view token = Token(rest, "Format");
    TNumberFormat format;
    if (!TNumberFormat::Parse(token, format)) Fail(token, Format("Format (t, pN, qN, fD, gD) expected, not '%s'", token));
    return format;
  }

  // format [unit] [@limit format2 [unit2]]
  TDisplayPart Display(std::string_view rest) const {
    TDisplayPart display;
    display.Format = NumberFormat(rest);
    // A token starting with '@' is the limit, so the first unit can be left out but cannot start
    // with '@'. Example: "f1 Hz @1000 f2 kHz" sets Unit to Hz, Limit to 1000, Format2 to f2 and
    // Unit2 to kHz, while "f1 Hz" returns early and leaves Switches at its default.
    if (!rest.empty() && !rest.starts_with('@')) display.Unit = TUnit(Token(rest, "Unit"));
    if (rest.empty()) return display;
    std::string_view limit = Token(rest, "Limit");
    // Token returns no empty view, so there is a first character to drop. The negated '>' refuses
    // 0, negative numbers and NaN alike.
    if (!ParseDecimal(limit.substr(1), display.Limit) || !(display.Limit > 0))
      Fail(limit, Format("Positive limit '@L' expected, not '%s'", limit));
    display.Switches = true;
    display.Format2 = NumberFormat(rest);
    if (!rest.empty()) display.Unit2 = TUnit(Token(rest, "Unit"));
    ExpectEnd(rest);
    return display;
  }

  // Fills the targets in the order of the list, which is therefore the order of the numbers in the
  // text.
  void Numbers(std::string_view& rest, std::initializer_list<double*> numbers) const {
    for (double* number : numbers) *number = Decimal(rest, "Number");
  }

  // Each branch must use up rest or refuse what is left of it: through ExpectEnd, through Display,
  // through the inner rule, or by taking the whole remainder as text or list.
  TSimpleRule ParseSimple(std::string_view rest) const {
    TSimpleRule rule;
    rule.Exceptions = ParseExceptions(rest);
    std::string_view kindToken = Token(rest, "Rule kind");
    rule.Kind = Kind(kindToken);
    switch (rule.Kind) {
      case TRuleKind::None:
      case TRuleKind::Number:
      case TRuleKind::Pct:
        ExpectEnd(rest);
        break;
      case TRuleKind::Text:
        if (rest.empty()) Fail(rest, "Text expected");
        rule.Text = rest;
        break;
      case TRuleKind::List:
        for (std::string_view item : Split(rest, "|")) {
          if (item.empty()) Fail(item, "List item expected");
          rule.Items.emplace_back(item);
        }
        break;
      case TRuleKind::LTable:
        rule.Table = Table(rest, true);
        ExpectEnd(rest);
        break;
      case TRuleKind::Offset:
        rule.Integer = Integer(rest, "Whole number");
        if (!rest.empty()) rule.Unit = TUnit(Token(rest, "Unit"));
        ExpectEnd(rest);
        break;
      case TRuleKind::Note:
        rule.Integer = Integer(rest, "Whole number");
        ExpectEnd(rest);
        break;
      case TRuleKind::Lin:
      case TRuleKind::Recip:
      case TRuleKind::Exp:
        Numbers(rest, {&rule.A, &rule.B, &rule.C});
        rule.Display = Display(rest);
        break;
      case TRuleKind::ExpFine:
        rule.Ref = Ref(Token(rest, "Value reference"));
        Numbers(rest, {&rule.A, &rule.B, &rule.C, &rule.K});
        rule.Display = Display(rest);
        break;
      case TRuleKind::Table:
        rule.Table = Table(rest, false);
        Numbers(rest, {&rule.A});
        // Raised at the kind, because the number has already been taken off rest.
        if (rule.A == 0) Fail(kindToken, "The divisor of a table rule cannot be 0");
        rule.Display = Display(rest);
        break;
      case TRuleKind::OpRatio:
        rule.Ref = Ref(Token(rest, "Value reference"));
        rule.Display = Display(rest);
        break;
      case TRuleKind::WithCents:
        rule.Ref = Ref(Token(rest, "Value reference"));
        // Example: "withcents p2 note 0" reads p2 and compiles "note 0" into Inner, which may have
        // exceptions of its own. The call gets its own copy of the view, so rest still starts at
        // the inner rule when a second withcents is reported.
        rule.Inner = std::make_unique<TSimpleRule>(ParseSimple(rest));
        if (rule.Inner->Kind == TRuleKind::WithCents) Fail(rest, "A withcents rule cannot hold another one");
        break;
    }
    return rule;
  }

  // The whole rule text; it is not shortened while parsing, because Fail measures from its start.
  std::string_view FText;
  const TDisplayTables& FTables;
  const TTabbedFile& FFile;
  int FColumn;
};

}  // namespace

TDisplayRule ParseDisplayRule(std::string_view text, const TDisplayTables& tables, const TTabbedFile& file, int column) {
  return TRuleParser(text, tables, file, column).ParseRule();
}

}  // namespace ps
