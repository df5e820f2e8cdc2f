// The module knowledge file: reading it into a table and writing a table back in the canonical
// layout.
#include <map>
#include <memory>

#include "common/TextCompare.h"
#include "common/TextFile.h"
#include "knowledge/KnowledgeReader.h"
#include "knowledge/ModuleKnowledgeTable.h"

namespace ps {
namespace {

// The line of the first entry of each type id.
using TFirstLines = std::map<int32_t, int32_t>;

// One entry block, or false (with nothing consumed) when no ModuleDef stands next.
bool ReadModuleDef(TKnowledgeReader& reader, TModuleKnowledgeTable& table, TFirstLines& firstLines) {
  if (!reader.IdentifierAhead()) return false;
  // The position is taken before the word is read, so a word other than ModuleDef can be handed
  // back by exactly the distance read. The caller then finds it untouched.
  size_t start = reader.Position();
  if (!SameText(reader.ReadIdentifier(), "ModuleDef")) {
    reader.UnreadChars(reader.Position() - start);
    return false;
  }
  // Taken here because reading the sections below can move the reader on to later lines; a
  // duplicate is reported at the line of its keyword.
  int32_t line = reader.Line;
  auto knowledge = std::make_unique<TModuleKnowledge>();
  reader.ReadOpenParen();
  // Each section goes into a local first because C++ leaves the evaluation order of call arguments
  // open. Reading inside the SetFields call could take the sections out of file order.
  int32_t moduleType = reader.ReadIntSection("ModuleType");
  std::string page = reader.ReadStringSection("Page");
  int32_t pageIndex = reader.ReadIntSection("PageIndex");
  std::string shortName = reader.ReadStringSection("ShortName");
  std::string longName = reader.ReadStringSection("LongName");
  int32_t height = reader.ReadIntSection("Height");
  TStringArray inputs = reader.ReadStringArraySection("Inputs");
  TStringArray outputs = reader.ReadStringArraySection("Outputs");
  TStringArray params = reader.ReadStringArraySection("Params");
  TStringArray modes = reader.ReadStringArraySection("Modes");
  TStringArray inputTypes = reader.ReadStringArraySection("InputTypes");
  TStringArray outputTypes = reader.ReadStringArraySection("OutputTypes");
  TStringArray paramRanges = reader.ReadStringArraySection("ParamRanges");
  TStringArray modeRanges = reader.ReadStringArraySection("ModeRanges");
  TStringArray paramTypes = reader.ReadStringArraySection("ParamTypes");
  TStringArray modeTypes = reader.ReadStringArraySection("ModeTypes");
  reader.ReadCloseParen();
  knowledge->SetFields(moduleType, page, pageIndex, shortName, longName, height, inputs, outputs, params, modes,
                       inputTypes, outputTypes, paramRanges, modeRanges, paramTypes, modeTypes);
  // The move empties knowledge, so the duplicate check below works with the local moduleType. A
  // repeated type is added to the table too.
  table.AddKnowledge(std::move(knowledge));
  if (auto [first, isFirst] = firstLines.emplace(moduleType, line); !isFirst)
    table.Duplicates.push_back({moduleType, first->second, line});
  return true;
}

}  // namespace

TModuleKnowledgeTable::TModuleKnowledgeTable(const std::string& fileName) {
  TKnowledgeReader reader(fileName);
  reader.Rewind();
  if (!SameText(reader.ReadIdentifier(), "ModuleKnowledge")) reader.Error("'ModuleKnowledge()' expected");
  reader.ReadOpenParen();
  TimeStamp = reader.ReadTimeStampSection("TimeStamp");
  OSVersion = reader.ReadStringSection("OSVersion");
  OSBuild = reader.ReadIntSection("OSBuild");
  TFirstLines firstLines;
  // The body is empty because each call adds one entry. The loop ends at the first thing that is
  // not a ModuleDef and leaves it for ReadCloseParen.
  while (ReadModuleDef(reader, *this, firstLines)) {
  }
  reader.ReadCloseParen();
}

// Writes the header sections in the order the constructor reads them, then every entry in table
// order, repeated types included. A change to the order here needs the same change there.
void TModuleKnowledgeTable::WriteModuleKnowledge(TStrings& lines) const {
  lines.push_back(IndentText(0, "ModuleKnowledge("));
  AddIndented(lines, 1, "TimeStamp( '%s')", FormatDateTime(TimeStamp));
  AddIndented(lines, 1, "OSVersion( '%s')", DoubleQuotes(OSVersion));
  AddIndented(lines, 1, "OSBuild( %d)", OSBuild);
  for (int i = 0; i < GetCount(); ++i) GetKnowledge(i)->WriteModuleDef(lines, 1);
  lines.push_back(IndentText(0, ")"));
}

// Builds the whole text in memory before the file is touched; every line, the last one too, ends
// in a carriage return and line feed.
void TModuleKnowledgeTable::SaveToFile(const std::string& fileName) const {
  TStrings lines;
  WriteModuleKnowledge(lines);
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  SaveTextToFile(fileName, text);
}

}  // namespace ps
