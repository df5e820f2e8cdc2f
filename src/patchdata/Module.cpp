/*
 * Reads one module record from the bit stream and reports it together with the static knowledge of
 * its type. ModuleKnowledge has to be set before reading, because it gives both the expected type
 * byte and the number of 6-bit mode values that follow the fixed fields. The module's own name is
 * not in the record but is found through the owning list by ModuleIndex. Without knowledge,
 * reading fails and the report falls back on an empty knowledge record.
 */
#include "patchdata/Module.h"

#include "common/Errors.h"
#include "patchdata/ModuleList.h"

namespace ps {

// Gives an empty text when the three counts agree. Otherwise it names the first count only: 3, 2,
// 3 gives "*** COUNT ERROR (3) * ".
std::string CountErrorPrefix(int a, int b, int c) {
  if (a == b && a == c) return {};
  return Format("*** COUNT ERROR (%d) * ", a);
}

const TModuleKnowledge& TModule::Knowledge() const {
  // One static record shared by all modules, so the returned reference stays valid after the call
  // and callers need no null test.
  static const TModuleKnowledge kNoKnowledge;
  return ModuleKnowledge != nullptr ? *ModuleKnowledge : kNoKnowledge;
}

uint8_t TModule::GetTypeId() const { return static_cast<uint8_t>(Knowledge().ModuleType); }

namespace {

// The record without its mode values.
constexpr int64_t kFixedBits = 50;

// The fields after the type byte, in file order.
template <typename TSource>
void ReadPlacement(TModule& module, TSource& source) {
  // With the type byte the widths add up to 8 + 8 + 7 + 7 + 8 + 8 + 4 = 50, the value of
  // kFixedBits; both must change together.
  module.ModuleIndex = source.template Take<8>();
  module.Col = source.template Take<7>();
  module.Row = source.template Take<7>();
  module.Color = source.template Take<8>();
  module.Unknown1 = source.template Take<8>();
  module.Unknown2 = source.template Take<4>();
}

}  // namespace

bool TModule::ReadFromHose(TBitHose& hose) {
  int modeCount = ModuleKnowledge != nullptr ? ModuleKnowledge->GetModeCount() : 0;
  // The length is tested once for the whole record: with three modes it takes 50 + 18 = 68 bits.
  if (ModuleKnowledge != nullptr && hose.Holds(kFixedBits + 6 * int64_t(modeCount))) {
    TBitCursor cursor = hose.CursorAtReadPosition();
    bool typeMatches = cursor.Take<8>() == static_cast<uint8_t>(ModuleKnowledge->ModuleType);
    if (typeMatches) {
      ReadPlacement(*this, cursor);
      SetModeValueCount(modeCount);
      for (TBits6& value : ModeValues) value = cursor.Take<6>();
    }
    // Done on a mismatch too, where only the type byte has been taken, so the hose then stands 8
    // bits further on and the fields keep their former values.
    hose.ReadPosition = static_cast<int32_t>(cursor.Position());
    return typeMatches;
  }
  // Near the end of the stored bits, field by field.
  try {
    // The read stands first in the condition, so the type byte is consumed even when there is no
    // knowledge, and a wrong type returns before a field is changed.
    if (hose.Read(8) != GetTypeId() || ModuleKnowledge == nullptr) return false;
    ReadPlacement(*this, hose);
  } catch (const ERangeError&) {
    // The cut fell within the fixed fields, so no mode value can have been read; the fields before
    // the cut keep what was read.
    SetModeValueCount(0);
    return false;
  }
  // The room must exist before ReadFields writes through the data pointer.
  SetModeValueCount(modeCount);
  int valuesRead = hose.ReadFields<6>(GetModeValueCount(), ModeValues.data());
  if (valuesRead == GetModeValueCount()) return true;
  // A cut record keeps only the mode values it read.
  SetModeValueCount(valuesRead);
  return false;
}

// A negative count is taken as 0. Growing adds zeros and shrinking keeps the values in front.
void TModule::SetModeValueCount(int count) { ModeValues.resize(count > 0 ? count : 0, 0); }

TBits6 TModule::GetModeValue(int index) const {
  // An index outside the record gives 63, the largest 6-bit value, so the result alone doesn't
  // tell a missing value from a stored 63.
  return index >= 0 && index < GetModeValueCount() ? ModeValues[index] : 63;
}

void TModule::SetModeValue(int index, TBits6 value) {
  // An index outside the record is ignored; setting a value does not make the list longer.
  if (index >= 0 && index < GetModeValueCount()) ModeValues[index] = value;
}

std::string TModule::GetName() const {
  // Needs a module list as owner; with any other owner, or none, a fixed text stands in for the
  // name.
  const auto* list = dynamic_cast<const TModuleList*>(Owner);
  if (list == nullptr) return "module_name_not_found";
  return list->FindModuleName(list->Location, ModuleIndex);
}

std::string TModule::GetDescription() const { return Format("%s (%s)", ShortName(), GetName()); }

void TModule::DumpFields(TStrings& lines, int level, bool, bool withKnowledge) const {
  if (withKnowledge) DumpKnowledge(lines, level);
  lines.push_back(IndentFormat(level, "TypeId      = %d", GetTypeId()));
  lines.push_back(IndentFormat(level, "LongName    = '%s'", LongName()));
  lines.push_back(IndentFormat(level, "Name        = '%s'", GetName()));
  lines.push_back(IndentFormat(level, "ModuleIndex = %d", ModuleIndex));
  lines.push_back(IndentFormat(level, "Col         = %d", Col));
  lines.push_back(IndentFormat(level, "Row         = %d", Row));
  lines.push_back(IndentFormat(level, "Color       = %d", Color));
  lines.push_back(IndentFormat(level, "Unknown1    = $%.2x", Unknown1));
  lines.push_back(IndentFormat(level, "Unknown2    = $%.1x", Unknown2));
  DumpModes(lines, level);
}

void TModule::DumpKnowledge(TStrings& lines, int level) const {
  const TModuleKnowledge& k = Knowledge();
  // Inputs and outputs have two lists each, names and types, so the first count is passed again as
  // the third. Parameters and modes compare three lists.
  std::string inputs = CountErrorPrefix(k.GetInputCount(), k.GetInputTypeCount(), k.GetInputCount());
  std::string outputs = CountErrorPrefix(k.GetOutputCount(), k.GetOutputTypeCount(), k.GetOutputCount());
  std::string params = CountErrorPrefix(k.GetParamCount(), k.GetParamRangeCount(), k.GetParamTypeCount());
  std::string modes = CountErrorPrefix(k.GetModeCount(), k.GetModeRangeCount(), k.GetModeTypeCount());
  lines.push_back(IndentFormat(level, "Knowledge["));
  lines.push_back(IndentFormat(level, "  Page        = '%s'", k.Page));
  lines.push_back(IndentFormat(level, "  PageIndex   = %d", k.PageIndex));
  lines.push_back(IndentFormat(level, "  ShortName   = '%s'", k.ShortName));
  lines.push_back(IndentFormat(level, "  LongName    = '%s'", k.LongName));
  lines.push_back(IndentFormat(level, "  Height      = %d", k.Height));
  // The prefix is put on every line of its group, so a mismatch shows at each list concerned; when
  // the counts agree it is empty and the columns stay aligned.
  lines.push_back(IndentFormat(level, "%s  Inputs      = %s", inputs, k.GetInputsText()));
  lines.push_back(IndentFormat(level, "%s  InputTypes  = %s", inputs, k.GetInputTypesText()));
  lines.push_back(IndentFormat(level, "%s  Outputs     = %s", outputs, k.GetOutputsText()));
  lines.push_back(IndentFormat(level, "%s  OutputTypes = %s", outputs, k.GetOutputTypesText()));
  lines.push_back(IndentFormat(level, "%s  Params      = %s", params, k.GetParamsText()));
  lines.push_back(IndentFormat(level, "%s  ParamRanges = %s", params, k.GetParamRangesText()));
  lines.push_back(IndentFormat(level, "%s  ParamTypes  = %s", params, k.GetParamTypesText()));
  lines.push_back(IndentFormat(level, "%s  Modes       = %s", modes, k.GetModesText()));
  lines.push_back(IndentFormat(level, "%s  ModeRanges  = %s", modes, k.GetModeRangesText()));
  lines.push_back(IndentFormat(level, "%s  ModeTypes   = %s", modes, k.GetModeTypesText()));
  lines.push_back(IndentFormat(level, "] // Knowledge"));
}

void TModule::DumpModes(TStrings& lines, int level) const {
  const TModuleKnowledge& k = Knowledge();
  lines.push_back(IndentFormat(level, "Modes["));
  // Runs over the values held, not over the modes the knowledge lists, so a cut record shows only
  // what was read.
  for (int i = 0; i < GetModeValueCount(); ++i)
    lines.push_back(IndentFormat(level, "  ModeVal %d = %d // %s :: %s", i, GetModeValue(i),
                                 PadRight(k.GetModeName(i), 12), k.GetModeRange(i)));
  lines.push_back(IndentFormat(level, "] // Modes"));
}

}  // namespace ps
