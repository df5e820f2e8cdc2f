/*
 * Reads one module record bit by bit, answers questions about it and writes its block of the
 * report. The record holds only position, colour and mode values; type, names and counts come from
 * the ModuleKnowledge it points to, which has to be set before ReadFrom, as the type byte is
 * checked against it. The module's own name comes from the owning TModuleList. Dump notes where
 * the block starts and then lets the base class write it, with DumpFields supplying the contents.
 */
#include "format/Module.h"

#include "bitstream/BitReader.h"
#include "common/Errors.h"
#include "text/LineBuilder.h"
#include "format/ModuleList.h"

namespace ps {

// Empty when the three counts agree. Otherwise only the first is shown: 3, 3 and 2 give "*** COUNT
// ERROR (3) * ".
std::string CountErrorPrefix(int a, int b, int c) {
  if (a == b && a == c) return {};
  return Format("*** COUNT ERROR (%d) * ", a);
}

// Stands in an empty entry when there is none, so callers need no null check. A caller that must
// tell the two apart, as ReadFrom does, looks at the pointer.
const TModuleKnowledge& TModule::Knowledge() const {
  static const TModuleKnowledge kNoKnowledge;
  return ModuleKnowledge != nullptr ? *ModuleKnowledge : kNoKnowledge;
}

uint8_t TModule::GetTypeId() const { return static_cast<uint8_t>(Knowledge().ModuleType); }

bool TModule::ReadFromHose(TBitHose& hose) {
  TBitReader reader(hose);
  return ReadFrom(reader);
}

bool TModule::ReadFrom(TBitReader& reader) {
  try {
    // The type byte is taken from the reader even when the record is refused. The pointer is
    // checked as well because the empty entry also has a type, which the byte could happen to
    // match.
    if (reader.Take<8>() != GetTypeId() || ModuleKnowledge == nullptr) return false;
    ModuleIndex = static_cast<uint8_t>(reader.Take<8>());
    Col = static_cast<uint8_t>(reader.Take<7>());
    Row = static_cast<uint8_t>(reader.Take<7>());
    Color = static_cast<uint8_t>(reader.Take<8>());
    Unknown1 = static_cast<uint8_t>(reader.Take<8>());
    StoredModeCount = static_cast<uint8_t>(reader.Take<4>());
  } catch (const ERangeError&) {
    // A header cut short must not leave the mode values of an earlier read behind. Fields taken
    // before the cut keep their new values.
    SetModeValueCount(0);
    return false;
  }
  // The field before the mode values is their count: the knowledge's count in files of version 20
  // and later, 0 for the clock divider of version 19.
  int modeCount = StoredModeCount;
  // The room has to be there before TakeRun, which writes straight into the vector's storage. Four
  // bits hold the count, so it is at most 15.
  SetModeValueCount(modeCount);
  // A cut record keeps only the mode values it read.
  int valuesRead = reader.TakeRun<6>(FModeValues.data(), modeCount);
  // With a count of 3 and only two values left in the data, two are kept and the read returns
  // false, while StoredModeCount still says 3.
  SetModeValueCount(valuesRead);
  return valuesRead == modeCount;
}

// Values already there are kept as far as they fit, new ones start at 0, and a negative count
// empties the list.
void TModule::SetModeValueCount(int count) { FModeValues.resize(count > 0 ? count : 0, 0); }

TBits6 TModule::GetModeValue(int index) const {
  // 63 is the largest 6-bit value, so a result of 63 can also be a stored one; check the index
  // against GetModeValueCount to tell them apart.
  return index >= 0 && index < GetModeValueCount() ? FModeValues[index] : 63;
}

void TModule::SetModeValue(int index, TBits6 value) {
  // An index outside the values is ignored; setting a value never makes the list longer.
  if (index >= 0 && index < GetModeValueCount()) FModeValues[index] = value;
}

std::string_view TModule::GetName() const {
  // The index alone does not name a module: the list looks it up together with its own Location.
  const auto* list = OwnerAs<TModuleList>();
  if (list == nullptr) return "module_name_not_found";
  return list->FindModuleName(list->Location, ModuleIndex);
}

std::string TModule::GetDescription() const {
  std::string description;
  AppendDescription(description);
  return description;
}

void TModule::AppendDescription(std::string& text) const {
  const std::string& shortName = ShortName();
  std::string_view name = GetName();
  // The 3 is for " (" and ")", so the appends need no further allocation.
  text.reserve(text.size() + shortName.size() + name.size() + 3);
  text.append(shortName).append(" (").append(name).push_back(')');
}

void TModule::AddDescriptionTo(TLineBuilder& line) const { line.Text(ShortName()).Text(" (").Text(GetName()).Text(")"); }

void TModule::Dump(TDumpContext& out, int level) const {
  // Has to come before the base class writes: the number of lines so far is the index of the
  // block's first line.
  if (out.ModuleBlocks != nullptr) out.ModuleBlocks->push_back({this, out.Lines.size()});
  TPatchData::Dump(out, level);
}

void TModule::DumpFields(TDumpContext& out, int level) const {
  if (out.WithKnowledge) DumpKnowledge(out.Lines, level);
  TLineBuilder(out.Lines, level).Text("TypeId      = ").Number(GetTypeId()).Add();
  TLineBuilder(out.Lines, level).Text("LongName    = '").Text(LongName()).Text("'").Add();
  TLineBuilder(out.Lines, level).Text("Name        = '").Text(GetName()).Text("'").Add();
  TLineBuilder(out.Lines, level).Text("ModuleIndex = ").Number(ModuleIndex).Add();
  TLineBuilder(out.Lines, level).Text("Col         = ").Number(Col).Add();
  TLineBuilder(out.Lines, level).Text("Row         = ").Number(Row).Add();
  TLineBuilder(out.Lines, level).Text("Color       = ").Number(Color).Add();
  TLineBuilder(out.Lines, level).Text("Unknown1    = $").Hex(Unknown1, 2).Add();
  // The report calls the stored mode count Unknown2. For a cut record it is larger than the number
  // of lines under Modes.
  TLineBuilder(out.Lines, level).Text("Unknown2    = $").Hex(StoredModeCount, 1).Add();
  DumpModes(out.Lines, level);
}

void TModule::DumpKnowledge(TStrings& lines, int level) const {
  const TModuleKnowledge& k = Knowledge();
  // Inputs have only two lists to compare, names and types, so the first count is passed again as
  // the third; outputs do the same.
  std::string inputs = CountErrorPrefix(k.GetInputCount(), k.GetInputTypeCount(), k.GetInputCount());
  std::string outputs = CountErrorPrefix(k.GetOutputCount(), k.GetOutputTypeCount(), k.GetOutputCount());
  std::string params = CountErrorPrefix(k.GetParamCount(), k.GetParamRangeCount(), k.GetParamTypeCount());
  std::string modes = CountErrorPrefix(k.GetModeCount(), k.GetModeRangeCount(), k.GetModeTypeCount());
  AddIndented(lines, level, "Knowledge[");
  AddIndented(lines, level, "  Page        = '%s'", k.Page);
  AddIndented(lines, level, "  PageIndex   = %d", k.PageIndex);
  AddIndented(lines, level, "  ShortName   = '%s'", k.ShortName);
  AddIndented(lines, level, "  LongName    = '%s'", k.LongName);
  AddIndented(lines, level, "  Height      = %d", k.Height);
  AddIndented(lines, level, "%s  Inputs      = %s", inputs, k.GetInputsText());
  AddIndented(lines, level, "%s  InputTypes  = %s", inputs, k.GetInputTypesText());
  AddIndented(lines, level, "%s  Outputs     = %s", outputs, k.GetOutputsText());
  AddIndented(lines, level, "%s  OutputTypes = %s", outputs, k.GetOutputTypesText());
  AddIndented(lines, level, "%s  Params      = %s", params, k.GetParamsText());
  AddIndented(lines, level, "%s  ParamRanges = %s", params, k.GetParamRangesText());
  AddIndented(lines, level, "%s  ParamTypes  = %s", params, k.GetParamTypesText());
  AddIndented(lines, level, "%s  Modes       = %s", modes, k.GetModesText());
  AddIndented(lines, level, "%s  ModeRanges  = %s", modes, k.GetModeRangesText());
  AddIndented(lines, level, "%s  ModeTypes   = %s", modes, k.GetModeTypesText());
  AddIndented(lines, level, "] // Knowledge");
}

void TModule::DumpModes(TStrings& lines, int level) const {
  const TModuleKnowledge& k = Knowledge();
  TLineBuilder(lines, level).Text("Modes[").Add();
  // Goes by the values read from the file, not by the modes the knowledge lists, so a record
  // without mode values gives an empty block.
  for (int i = 0; i < GetModeValueCount(); ++i)
    TLineBuilder(lines, level)
        .Text("  ModeVal ")
        .Number(i)
        .Text(" = ")
        .Number(GetModeValue(i))
        .Text(" // ")
        .Padded(k.GetModeName(i), 12)
        .Text(" :: ")
        .Text(k.GetModeRange(i))
        .Add();
  TLineBuilder(lines, level).Text("] // Modes").Add();
}

}  // namespace ps
