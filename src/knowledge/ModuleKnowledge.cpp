/*
 * Fills, queries and prints the record of one module type. Names, types and ranges lie in separate
 * lists matched by index; nothing here checks that their lengths agree, so the getters test the
 * index against their own list and answer with a fallback text. WriteModuleDef prints the record
 * as a block of named sections, with quotes doubled so that they do not end a quoted string early.
 */
#include "knowledge/ModuleKnowledge.h"

#include "common/Format.h"

namespace ps {
namespace {

void AppendAll(TStringArray& target, const TStringArray& source) { target.insert(target.end(), source.begin(), source.end()); }

bool InRange(const TStringArray& list, int index) { return index >= 0 && static_cast<size_t>(index) < list.size(); }

// The index goes into the fallback: asking for input 7 of 3 gives "<Undefined Input: 7>".
std::string ItemOr(const TStringArray& list, int index, const char* fallbackFormat) {
  return InRange(list, index) ? list[index] : Format(fallbackFormat, index);
}

// With three parameter names but two types, the type at index 2 reads "<tbd>".
std::string ItemOrTbd(const TStringArray& list, int index) { return InRange(list, index) ? list[index] : "<tbd>"; }

// "[ 'a', 'b']", "[]" when empty; the elements as they are held or with their quotes doubled.
std::string JoinList(const TStringArray& list, bool doubleQuotes) {
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    // The first element opens with a blank and the later ones with a comma and a blank. The
    // elements it's and b give "[ 'it''s', 'b']" with doubling.
    text += i == 0 ? " '" : ", '";
    text += doubleQuotes ? DoubleQuotes(list[i]) : list[i];
    text += '\'';
  }
  text += ']';
  return text;
}

}  // namespace

std::string DoubleQuotes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    result += c;
    // The quote was already added once above, so this makes the pair: it's grows from 4 bytes to
    // 5. TKnowledgeReader::ReadString turns the pair back into one quote.
    if (c == '\'') result += c;
  }
  return result;
}

void TModuleKnowledge::SetFields(int32_t moduleType, const std::string& page, int32_t pageIndex,
                                 const std::string& shortName, const std::string& longName, int32_t height,
                                 const TStringArray& inputs, const TStringArray& outputs, const TStringArray& params,
                                 const TStringArray& modes, const TStringArray& inputTypes,
                                 const TStringArray& outputTypes, const TStringArray& paramRanges,
                                 const TStringArray& modeRanges, const TStringArray& paramTypes,
                                 const TStringArray& modeTypes) {
  ModuleType = moduleType;
  Page = page;
  PageIndex = pageIndex;
  ShortName = shortName;
  LongName = longName;
  Height = height;
  // The plain fields above are replaced, but the lists are appended to. A second call with two
  // inputs on an entry that holds two leaves four, so the lists match the arguments only if they
  // were empty before.
  AppendAll(Inputs, inputs);
  AppendAll(Outputs, outputs);
  AppendAll(Params, params);
  AppendAll(Modes, modes);
  AppendAll(InputTypes, inputTypes);
  AppendAll(OutputTypes, outputTypes);
  AppendAll(ParamRanges, paramRanges);
  AppendAll(ModeRanges, modeRanges);
  AppendAll(ParamTypes, paramTypes);
  AppendAll(ModeTypes, modeTypes);
}

std::string TModuleKnowledge::GetInputName(int index) const { return ItemOr(Inputs, index, "<Undefined Input: %d>"); }
std::string TModuleKnowledge::GetOutputName(int index) const { return ItemOr(Outputs, index, "<Undefined Output: %d>"); }
std::string TModuleKnowledge::GetParamName(int index) const { return ItemOr(Params, index, "<Undefined Param: %d>"); }
std::string TModuleKnowledge::GetModeName(int index) const { return ItemOr(Modes, index, "<Undefined Mode: %d>"); }
std::string TModuleKnowledge::GetInputType(int index) const { return ItemOrTbd(InputTypes, index); }
std::string TModuleKnowledge::GetOutputType(int index) const { return ItemOrTbd(OutputTypes, index); }
std::string TModuleKnowledge::GetParamRange(int index) const { return ItemOrTbd(ParamRanges, index); }
std::string TModuleKnowledge::GetModeRange(int index) const { return ItemOrTbd(ModeRanges, index); }
std::string TModuleKnowledge::GetParamType(int index) const { return ItemOrTbd(ParamTypes, index); }
std::string TModuleKnowledge::GetModeType(int index) const { return ItemOrTbd(ModeTypes, index); }

std::string_view TModuleKnowledge::GetConnectorName(int index, bool isInput) const {
  const TStringArray& list = isInput ? Inputs : Outputs;
  // The view points into the stored string, so it holds only while the list is unchanged. ItemOr
  // would not do here: it returns a temporary string, and a view of that would dangle.
  if (InRange(list, index)) return list[index];
  return isInput ? "<input_no_info>" : "<output_no_info>";
}

// Without doubling, an element that contains quotes can look like several: the single element a',
// 'b prints as "[ 'a', 'b']". Use FileListText for text that is to be read back.
std::string TModuleKnowledge::ListText(const TStringArray& list) { return JoinList(list, false); }

std::string TModuleKnowledge::FileListText(const TStringArray& list) { return JoinList(list, true); }

void TModuleKnowledge::WriteModuleDef(TStrings& lines, int level) const {
  lines.push_back(IndentText(level, "ModuleDef("));
  AddIndented(lines, level, "  ModuleType( %d)", ModuleType);
  AddIndented(lines, level, "  Page( '%s')", DoubleQuotes(Page));
  AddIndented(lines, level, "  PageIndex( %d)", PageIndex);
  AddIndented(lines, level, "  ShortName( '%s')", DoubleQuotes(ShortName));
  AddIndented(lines, level, "  LongName( '%s')", DoubleQuotes(LongName));
  AddIndented(lines, level, "  Height( %d)", Height);
  // FileListText supplies the brackets and quotes, so the format adds only the name and
  // parentheses: In and Mod give "Inputs( [ 'In', 'Mod'])". An empty list gives "Inputs( [])",
  // which ReadStringArraySection reads as an empty list again.
  AddIndented(lines, level, "  Inputs( %s)", FileListText(Inputs));
  AddIndented(lines, level, "  Outputs( %s)", FileListText(Outputs));
  AddIndented(lines, level, "  Params( %s)", FileListText(Params));
  AddIndented(lines, level, "  Modes( %s)", FileListText(Modes));
  AddIndented(lines, level, "  InputTypes( %s)", FileListText(InputTypes));
  AddIndented(lines, level, "  OutputTypes( %s)", FileListText(OutputTypes));
  AddIndented(lines, level, "  ParamRanges( %s)", FileListText(ParamRanges));
  AddIndented(lines, level, "  ModeRanges( %s)", FileListText(ModeRanges));
  AddIndented(lines, level, "  ParamTypes( %s)", FileListText(ParamTypes));
  AddIndented(lines, level, "  ModeTypes( %s)", FileListText(ModeTypes));
  // The blanks behind the parenthesis are part of the line written; TKnowledgeReader::SkipBlanks
  // passes over them.
  lines.push_back(IndentText(level, ")             "));
}

}  // namespace ps
