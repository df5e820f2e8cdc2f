// The parameter knowledge file: reading it into a table, sorted by RangeType.
#include <memory>

#include "common/TextCompare.h"
#include "knowledge/KnowledgeReader.h"
#include "knowledge/ParamKnowledgeTable.h"

namespace ps {
namespace {

// The result is ptParam or ptMode; any other word goes to Error, so ptUndefined does not come out
// of a file.
TParamType ReadParamType(TKnowledgeReader& reader) {
  std::string kind = reader.ReadIdentifierSection("ParamType");
  if (SameText(kind, "Param")) return ptParam;
  if (SameText(kind, "Mode")) return ptMode;
  reader.Error("'Param' or 'Mode' expected");
}

// One entry block, or false (with nothing consumed) when no ParamDef stands next.
bool ReadParamDef(TKnowledgeReader& reader, TParamKnowledgeTable& table) {
  if (!reader.IdentifierAhead()) return false;
  size_t start = reader.Position();
  if (!SameText(reader.ReadIdentifier(), "ParamDef")) {
    // The word read belongs to whatever follows the entries, so the reader steps back by exactly
    // the distance it moved and the caller meets that word again.
    reader.UnreadChars(reader.Position() - start);
    return false;
  }
  reader.ReadOpenParen();
  // The sections are read in file order into locals before the entry is built. Written as
  // constructor arguments they could be evaluated in another order, and an exception in one of
  // them leaves the table without a half-read entry.
  TParamType paramType = ReadParamType(reader);
  std::string rangeType = reader.ReadStringSection("RangeType");
  int32_t lowValue = reader.ReadIntSection("LowValue");
  int32_t highValue = reader.ReadIntSection("HighValue");
  int32_t defaultValue = reader.ReadIntSection("DefaultValue");
  TStringArray definitions = reader.ReadStringArraySection("Definitions");
  std::string comments = reader.ReadStringSection("Comments");
  reader.ReadCloseParen();
  table.AddKnowledge(std::make_unique<TParamKnowledge>(paramType, std::move(rangeType), lowValue, highValue,
                                                       defaultValue, std::move(definitions), std::move(comments)));
  return true;
}

}  // namespace

TParamKnowledgeTable::TParamKnowledgeTable(const std::string& fileName) {
  TKnowledgeReader reader(fileName);
  reader.Rewind();
  if (!SameText(reader.ReadIdentifier(), "ParamKnowledge")) reader.Error("'ParamKnowledge()' expected");
  reader.ReadOpenParen();
  TimeStamp = reader.ReadTimeStampSection("TimeStamp");
  OSVersion = reader.ReadStringSection("OSVersion");
  OSBuild = reader.ReadIntSection("OSBuild");
  // ReadParamDef adds the entry itself, so the loop needs no body; its false ends the list.
  while (ReadParamDef(reader, *this)) {
  }
  reader.ReadCloseParen();
  // Entries were appended in file order, so the sort has to wait for the last one.
  SortByRangeType();
}

}  // namespace ps
