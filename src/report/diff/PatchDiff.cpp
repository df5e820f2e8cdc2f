#include "report/diff/PatchDiff.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <span>
#include <tuple>

#include "common/Format.h"
#include "format/ChunkTable.h"
#include "format/DescriptionFields.h"
#include "format/FileDecoder.h"
#include "knowledge/DisplayTexts.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// The name of a value in a table of the report, or its number where the table has none.
std::string Named(int value, const std::string* (*find)(int)) {
  const std::string* name = find(value);
  return name != nullptr ? *name : std::to_string(value);
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// In quotes, on one line: line breaks as \n, other control bytes as \xNN.
std::string Quoted(std::string_view bytes) {
  std::string text = "'";
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      text += "\\n";
    } else if (byte < 0x20 || byte == 0x7F) {
      text += "\\x";
      text.push_back(static_cast<char>(std::tolower(kHexDigits[byte >> 4])));
      text.push_back(static_cast<char>(std::tolower(kHexDigits[byte & 15])));
    } else {
      text.push_back(c);
    }
  }
  return text + "'";
}

std::string ModuleLabel(const TModule& module) {
  return Format("module %d %s (%s)", module.ModuleIndex, Quoted(module.GetName()), module.ShortName());
}

std::string Place(const TModule& module) { return Format("column %d, row %d", module.Col, module.Row); }

// A cable by its two ends (and whether they are out-in), which say what it connects.
using TCableEnds = std::tuple<int, int, int, int, int>;

TCableEnds Ends(const TCable& cable) {
  return {cable.CableType, cable.ModuleFrom, cable.ConnectorFrom, cable.ModuleTo, cable.ConnectorTo};
}

std::string CableText(const TCable& cable) {
  return Format("cable %s %s %s %s %s %s", Named(cable.Color, FindCableColorName), cable.GetEndModuleText(cable.ModuleFrom),
                cable.GetEndConnectorText(cable.ModuleFrom, cable.ConnectorFrom, true, cable.CableType),
                cable.CableType == 1 ? "->" : "--", cable.GetEndModuleText(cable.ModuleTo),
                cable.GetEndConnectorText(cable.ModuleTo, cable.ConnectorTo, false, cable.CableType));
}

std::multimap<TCableEnds, const TCable*> CablesByEnds(const TPatchArea& area) {
  std::multimap<TCableEnds, const TCable*> cables;
  for (const auto& cable : area.Cables())
    if (cable) cables.emplace(Ends(*cable), cable.get());
  return cables;
}

// Where a change lies, for programs: -1 where it does not apply.
struct TWhere {
  int ModuleIndex = -1;
  int Param = -1;
  std::string_view ParamName;
  int Variation = -1;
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
    change.ModuleIndex = where.ModuleIndex;
    change.Param = where.Param;
    change.ParamName = where.ParamName;
    change.Variation = where.Variation;
    return change;
  }
  // A value that changed: its stored numbers in both files (none where a file lacks it).
  void AddValue(const std::string& section, const char* kind, std::string text, const TWhere& where,
                std::optional<int> from, std::optional<int> to) {
    TDiffChange& change = Add(section, '~', kind, std::move(text), where);
    change.Old = from;
    change.New = to;
  }

private:
  std::vector<TDiffChange>& FChanges;
  int FSlot;
};

// Which chunks of a pair are known on both sides: what one side did not decode is marked once and
// not compared.
class TKnown {
public:
  TKnown(const TPatch& a, const TPatch& b, TCollector& out) : FA(a), FB(b), FOut(out) {}

  bool Both(const TChunkRow& row, int i, const std::string& section) {
    auto slot = static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i);
    bool inA = FA.SlotKnown(slot), inB = FB.SlotKnown(slot);
    if (inA && inB) return true;
    const char* where = !inA && !inB ? "A and B" : !inA ? "A" : "B";
    FOut.Add(section, '?', "notDecoded", ChunkCaption(row, i) + ": not decoded in " + where);
    return false;
  }

private:
  const TPatch& FA;
  const TPatch& FB;
  TCollector& FOut;
};

void CompareDescriptions(const TPatchDescription* a, const TPatchDescription* b, TCollector& out) {
  const char* section = "description";
  if (a == nullptr || b == nullptr) {
    if (a != b) out.Add(section, a == nullptr ? '+' : '-', a == nullptr ? "descriptionAdded" : "descriptionRemoved", "patch description");
    return;
  }
  // The fields in the order a player reads them.
  std::vector<const TDescriptionField*> fields;
  for (const TDescriptionField& field : DescriptionFields()) fields.push_back(&field);
  std::sort(fields.begin(), fields.end(), [](auto x, auto y) { return x->DiffRank < y->DiffRank; });
  for (const TDescriptionField* field : fields) {
    std::string from = FieldText(*field, *a), to = FieldText(*field, *b);
    if (from == to) continue;
    TWhere where;
    where.ParamName = field->JsonKey;
    std::optional<int> x, y;
    if (field->Count == 1) x = static_cast<int>(field->Get(*a, 0)), y = static_cast<int>(field->Get(*b, 0));
    out.AddValue(section, "descriptionChanged", Format("%s: %s -> %s", field->DiffName, from, to), where, x, y);
  }
}

// The values of one module as the instrument shows them: a parameter's by the other values of
// its variation and the modes, a mode's by the modes.
class TModuleTexts {
public:
  TModuleTexts(TDisplayTexts& texts, const TModule& module, TValueKind kind)
      : FTexts(texts), FKind(kind), FModes(module.ModeValues()),
        FRows(texts.Rules() != nullptr ? texts.Rules()->Rows(module.GetTypeId(), kind)
                                       : std::span<const TDisplayRow* const>()) {}

  // "none" for a value not stored.
  std::string Of(size_t index, std::span<const uint8_t> values) const {
    if (index >= values.size()) return "none";
    TValueContext context{FKind == TValueKind::Param ? values : std::span<const uint8_t>(), FModes};
    return std::string(FTexts.Text(index < FRows.size() ? FRows[index] : nullptr, values[index], context));
  }

private:
  TDisplayTexts& FTexts;
  TValueKind FKind;
  std::span<const uint8_t> FModes;
  std::span<const TDisplayRow* const> FRows;
};

// "64 -> 70", with the texts beside where they say more: "69 -> 81 (440.0Hz -> 880.0Hz)".
std::string ValueChange(std::optional<int> from, std::optional<int> to, const std::string& fromText,
                        const std::string& toText) {
  auto number = [](std::optional<int> value) { return value ? std::to_string(*value) : std::string("none"); };
  std::string change = number(from) + " -> " + number(to);
  if (fromText != number(from) || toText != number(to)) change += " (" + fromText + " -> " + toText + ")";
  return change;
}

// Each index at which two lists of values differ (one may be shorter than the other): its index,
// its name from names (or fallback and its number), both values and the change in words.
template <typename Emit>
void CompareValueLists(std::span<const uint8_t> x, std::span<const uint8_t> y, const TStringArray& names,
                       const char* fallback, const TModuleTexts& texts, Emit emit) {
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    if (i < x.size() && i < y.size() && x[i] == y[i]) continue;
    auto value = [&](std::span<const uint8_t> values) {
      return i < values.size() ? std::optional<int>(values[i]) : std::nullopt;
    };
    std::string_view name = i < names.size() ? std::string_view(names[i]) : std::string_view();
    std::string label = i < names.size() ? std::string(name) : Format("%s %d", fallback, static_cast<int>(i) + 1);
    emit(static_cast<int>(i), name, label, value(x), value(y), ValueChange(value(x), value(y), texts.Of(i, x), texts.Of(i, y)));
  }
}

// The values of a module in both files, variation record by variation record (matched by their
// variation numbers), parameter by parameter.
void CompareValues(const TParamSet* a, const TParamSet* b, const TModule& module, const std::string& section,
                   TDisplayTexts& texts, TCollector& out) {
  TWhere where;
  where.ModuleIndex = module.ModuleIndex;
  if (a == nullptr || b == nullptr) {
    if (a != b) out.Add(section, a == nullptr ? '+' : '-', a == nullptr ? "valuesAdded" : "valuesRemoved",
                        ModuleLabel(module) + ": parameter values", where);
    return;
  }
  const TModuleKnowledge& knowledge = module.Knowledge();
  auto record = [](const TParamSet& set, int variation) -> const TParams* {
    for (int v = 0; v < set.GetVariationCount(); ++v)
      if (const TParams* params = set.GetVariation(v); params != nullptr && params->Variation == variation) return params;
    return nullptr;
  };
  for (int v = 0; v < a->GetVariationCount(); ++v) {
    const TParams* x = a->GetVariation(v);
    if (x == nullptr) continue;
    const TParams* y = record(*b, x->Variation);
    std::string variation = Named(x->Variation & 0x0F, FindVariationName);
    where.Variation = x->Variation;
    if (y == nullptr) {
      out.Add(section, '-', "variationRemoved", ModuleLabel(module) + ": variation " + variation, where);
      continue;
    }
    CompareValueLists(
        x->Values(), y->Values(), knowledge.Params, "parameter", TModuleTexts(texts, module, TValueKind::Param),
        [&](int index, std::string_view name, const std::string& label, std::optional<int> from, std::optional<int> to,
            const std::string& change) {
          TWhere at = where;
          at.Param = index;
          at.ParamName = name;
          out.AddValue(section, "valueChanged", Format("%s: %s, variation %s: %s", ModuleLabel(module), label, variation, change),
                       at, from, to);
        });
  }
  where.Variation = -1;
  for (int v = 0; v < b->GetVariationCount(); ++v)
    if (const TParams* y = b->GetVariation(v); y != nullptr && record(*a, y->Variation) == nullptr) {
      where.Variation = y->Variation;
      out.Add(section, '+', "variationAdded", ModuleLabel(module) + ": variation " + Named(y->Variation & 0x0F, FindVariationName),
              where);
    }
}

// The notes, as text.
void CompareNotes(const TPatchChunk* x, const TPatchChunk* y, TCollector& out) {
  std::vector<uint8_t> first = x != nullptr ? x->DataBytes() : std::vector<uint8_t>();
  std::vector<uint8_t> second = y != nullptr ? y->DataBytes() : std::vector<uint8_t>();
  if (first != second)
    out.Add("notes", '~', "notesChanged",
            "notes: " + Quoted(std::string(first.begin(), first.end())) + " -> " + Quoted(std::string(second.begin(), second.end())));
}

// A chunk kept raw, by its bytes.
void CompareRawChunk(const std::string& name, const TPatchChunk* x, const TPatchChunk* y, TCollector& out) {
  if (x == nullptr && y == nullptr) return;
  if (x == nullptr || y == nullptr)
    out.Add("chunks", x == nullptr ? '+' : '-', x == nullptr ? "chunkAdded" : "chunkRemoved", name);
  else if (x->DataBytes() != y->DataBytes())
    out.Add("chunks", '~', "chunkChanged", name + " differ");
}

// Which chunks of an area both files decoded.
struct TAreaKnown {
  bool Modules = true, Cables = true, Values = true, Names = true;
};

// The modules of one area matched by their index, with their modes, values and names, and the
// cables; only what both files decoded.
void CompareArea(const TPatchArea& a, const TPatchArea& b, const TAreaKnown& known, TDisplayTexts& texts,
                 TCollector& out) {
  std::string section = AreaName(a.Location());
  for (int index = 0; known.Modules && index < 256; ++index) {
    const TModule* x = a.Module(index);
    const TModule* y = b.Module(index);
    if (x == nullptr && y == nullptr) continue;
    TWhere where;
    where.ModuleIndex = index;
    if (x == nullptr || y == nullptr || x->GetTypeId() != y->GetTypeId()) {
      if (x != nullptr) out.Add(section, '-', "moduleRemoved", ModuleLabel(*x) + " at " + Place(*x), where);
      if (y != nullptr) out.Add(section, '+', "moduleAdded", ModuleLabel(*y) + " at " + Place(*y), where);
      continue;
    }
    std::string label = ModuleLabel(*x);
    if (x->Col != y->Col || x->Row != y->Row)
      out.Add(section, '~', "moduleMoved", label + ": moved from " + Place(*x) + " to " + Place(*y), where);
    if (known.Names && x->GetName() != y->GetName())
      out.Add(section, '~', "moduleRenamed", label + ": renamed " + Quoted(x->GetName()) + " -> " + Quoted(y->GetName()), where);
    if (x->Color != y->Color)
      out.AddValue(section, "moduleRecoloured", Format("%s: colour %d -> %d", label, x->Color, y->Color), where, x->Color,
                   y->Color);
    const TModuleKnowledge& knowledge = x->Knowledge();
    CompareValueLists(
        x->ModeValues(), y->ModeValues(), knowledge.Modes, "mode", TModuleTexts(texts, *x, TValueKind::Mode),
        [&](int i, std::string_view name, const std::string& modeLabel, std::optional<int> from, std::optional<int> to,
            const std::string& change) {
          TWhere at = where;
          at.Param = i;
          at.ParamName = name;
          out.AddValue(section, "modeChanged", Format("%s: mode %s: %s", label, modeLabel, change), at, from, to);
        });
    if (known.Values) CompareValues(a.SetOf(index), b.SetOf(index), *x, section, texts, out);
  }
  if (!known.Cables) return;
  auto firstCables = CablesByEnds(a);
  auto secondCables = CablesByEnds(b);
  // The ends in key order; a cable recoloured keeps its ends.
  for (auto it = firstCables.begin(); it != firstCables.end(); ++it) {
    auto match = secondCables.find(it->first);
    if (match == secondCables.end()) {
      out.Add(section, '-', "cableRemoved", CableText(*it->second));
      continue;
    }
    if (match->second->Color != it->second->Color)
      out.AddValue(section, "cableRecoloured",
                   CableText(*it->second) + ": colour " + Named(it->second->Color, FindCableColorName) + " -> " +
                       Named(match->second->Color, FindCableColorName),
                   {}, it->second->Color, match->second->Color);
    secondCables.erase(match);
  }
  for (const auto& [ends, cable] : secondCables) out.Add(section, '+', "cableAdded", CableText(*cable));
}

}  // namespace

std::vector<TDiffChange> TPatchDiff::Compare(const TDecodedFile& a, const TDecodedFile& b) {
  std::vector<TDiffChange> changes;
  bool performances = a.Performance != nullptr && b.Performance != nullptr;
  if ((a.Performance != nullptr) != (b.Performance != nullptr)) {
    TDiffChange& change = changes.emplace_back();
    change.Section = "file";
    change.Kind = "typeChanged";
    change.Text = Format("file type: %s -> %s", a.Performance != nullptr ? "performance" : "patch",
                         b.Performance != nullptr ? "performance" : "patch");
    return changes;
  }
  if (a.Patch->Version != b.Patch->Version) {
    TDiffChange& change = changes.emplace_back();
    change.Section = "file";
    change.Kind = "versionChanged";
    change.Text = Format("version: %d -> %d", a.Patch->Version, b.Patch->Version);
    change.Old = a.Patch->Version;
    change.New = b.Patch->Version;
  }
  if (!performances) {
    ComparePatches(*a.Patch, *b.Patch, -1, changes);
    return changes;
  }
  auto raw = [&](const char* name, const TPatchChunk& x, const TPatchChunk& y) {
    if (x.DataBytes() == y.DataBytes()) return;
    TDiffChange& change = changes.emplace_back();
    change.Section = "chunks";
    change.Kind = "chunkChanged";
    change.Text = std::string(name) + " differ";
  };
  raw("performance settings (0x11)", *a.Performance->Settings, *b.Performance->Settings);
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
    ComparePatches(*a.Performance->Slots[static_cast<size_t>(slot)], *b.Performance->Slots[static_cast<size_t>(slot)],
                   slot, changes);
  raw("global knob assignments (0x5F)", *a.Performance->GlobalKnobAssignments, *b.Performance->GlobalKnobAssignments);
  return changes;
}

void TPatchDiff::ComparePatches(const TPatch& a, const TPatch& b, int slot, std::vector<TDiffChange>& changes) {
  TCollector out(changes, slot);
  TKnown known(a, b, out);
  auto chunks = [&](const TChunkRow& row, int i) {
    auto place = static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i);
    return std::pair{a.Slot(place), b.Slot(place)};
  };
  // The chunks by the table, in the order of the report's sections: the description, the areas,
  // the notes, the chunks kept raw. What one file did not decode is marked at the head of its
  // section and not compared.
  for (const TChunkRow& row : ChunkTable())
    if (row.Kind == TChunkKind::PatchDescription && known.Both(row, 0, "description")) {
      auto [x, y] = chunks(row, 0);
      CompareDescriptions(static_cast<const TPatchDescription*>(x), static_cast<const TPatchDescription*>(y), out);
    }
  for (int location : kAreasInReportOrder) {
    TAreaKnown area;
    for (const TChunkRow& row : ChunkTable()) {
      if (!row.InArea() || row.Location != location) continue;
      bool both = known.Both(row, 0, AreaName(location));
      if (row.Kind == TChunkKind::ModuleList) area.Modules = both;
      if (row.Kind == TChunkKind::CableList) area.Cables = both;
      if (row.Kind == TChunkKind::ModuleParameters) area.Values = both;
      if (row.Kind == TChunkKind::ModuleNames) area.Names = both;
    }
    CompareArea(a.Area(location), b.Area(location), area, FTexts, out);
  }
  for (const TChunkRow& row : ChunkTable())
    if (row.Kind == TChunkKind::TextPad && known.Both(row, 0, "notes")) {
      auto [x, y] = chunks(row, 0);
      CompareNotes(x, y, out);
    }
  for (const TChunkRow& row : ChunkTable())
    for (int i = 0; row.Kind == TChunkKind::Raw && i < row.SlotCount; ++i)
      if (known.Both(row, i, "chunks")) {
        auto [x, y] = chunks(row, i);
        CompareRawChunk(ChunkCaption(row, i), x, y, out);
      }
}

}  // namespace ps
