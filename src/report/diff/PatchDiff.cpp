#include "report/diff/PatchDiff.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <span>
#include <tuple>

#include "common/Format.h"
#include "format/ChunkTable.h"
#include "format/DescriptionFields.h"
#include "format/FileDecoder.h"
#include "knowledge/ParamKnowledge.h"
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

class TCollector {
public:
  TCollector(std::vector<TDiffChange>& changes, int slot) : FChanges(changes), FSlot(slot) {}
  void Add(const std::string& section, char sign, const char* kind, std::string text) {
    FChanges.push_back({FSlot, section, sign, kind, std::move(text)});
  }

private:
  std::vector<TDiffChange>& FChanges;
  int FSlot;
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
    if (from != to) out.Add(section, '~', "descriptionChanged", Format("%s: %s -> %s", field->DiffName, from, to));
  }
}

// Each index at which two lists of values differ (one may be shorter than the other): its name
// from names (or fallback and its number), and both values as their type's texts.
template <typename TypeOf, typename Emit>
void CompareValueLists(std::span<const uint8_t> x, std::span<const uint8_t> y, const TStringArray& names,
                       const char* fallback, TypeOf typeOf, Emit emit) {
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    if (i < x.size() && i < y.size() && x[i] == y[i]) continue;
    const TParamKnowledge* type = typeOf(static_cast<int>(i));
    auto text = [&](std::span<const uint8_t> values) {
      if (i >= values.size()) return std::string("none");
      std::string_view named = TValueTypes::ValueText(type, values[i]);
      return named.empty() ? std::to_string(values[i]) : std::string(named);
    };
    emit(i < names.size() ? std::string(names[i]) : Format("%s %d", fallback, static_cast<int>(i) + 1), text(x), text(y));
  }
}

// The values of a module in both files, variation record by variation record (matched by their
// variation numbers), parameter by parameter.
void CompareValues(const TParamSet* a, const TParamSet* b, const TModule& module, const std::string& section,
                   const TValueTypes& types, TCollector& out) {
  if (a == nullptr || b == nullptr) {
    if (a != b) out.Add(section, a == nullptr ? '+' : '-', a == nullptr ? "valuesAdded" : "valuesRemoved",
                        ModuleLabel(module) + ": parameter values");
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
    if (y == nullptr) {
      out.Add(section, '-', "variationRemoved", ModuleLabel(module) + ": variation " + variation);
      continue;
    }
    CompareValueLists(
        x->Values(), y->Values(), knowledge.Params, "parameter", [&](int i) { return types.ParamType(knowledge, i); },
        [&](const std::string& name, const std::string& from, const std::string& to) {
          out.Add(section, '~', "valueChanged",
                  Format("%s: %s, variation %s: %s -> %s", ModuleLabel(module), name, variation, from, to));
        });
  }
  for (int v = 0; v < b->GetVariationCount(); ++v)
    if (const TParams* y = b->GetVariation(v); y != nullptr && record(*a, y->Variation) == nullptr)
      out.Add(section, '+', "variationAdded", ModuleLabel(module) + ": variation " + Named(y->Variation & 0x0F, FindVariationName));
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

// The modules of one area matched by their index, with their modes and values, and the cables.
void CompareArea(const TPatchArea& a, const TPatchArea& b, const TValueTypes& types, TCollector& out) {
  std::string section = AreaName(a.Location());
  for (int index = 0; index < 256; ++index) {
    const TModule* x = a.Module(index);
    const TModule* y = b.Module(index);
    if (x == nullptr && y == nullptr) continue;
    if (x == nullptr || y == nullptr || x->GetTypeId() != y->GetTypeId()) {
      if (x != nullptr) out.Add(section, '-', "moduleRemoved", ModuleLabel(*x) + " at " + Place(*x));
      if (y != nullptr) out.Add(section, '+', "moduleAdded", ModuleLabel(*y) + " at " + Place(*y));
      continue;
    }
    std::string label = ModuleLabel(*x);
    if (x->Col != y->Col || x->Row != y->Row)
      out.Add(section, '~', "moduleMoved", label + ": moved from " + Place(*x) + " to " + Place(*y));
    if (x->GetName() != y->GetName())
      out.Add(section, '~', "moduleRenamed", label + ": renamed " + Quoted(x->GetName()) + " -> " + Quoted(y->GetName()));
    if (x->Color != y->Color) out.Add(section, '~', "moduleRecoloured", Format("%s: colour %d -> %d", label, x->Color, y->Color));
    const TModuleKnowledge& knowledge = x->Knowledge();
    CompareValueLists(
        x->ModeValues(), y->ModeValues(), knowledge.Modes, "mode", [&](int i) { return types.ModeType(knowledge, i); },
        [&](const std::string& name, const std::string& from, const std::string& to) {
          out.Add(section, '~', "modeChanged", Format("%s: mode %s: %s -> %s", label, name, from, to));
        });
    CompareValues(a.SetOf(index), b.SetOf(index), *x, section, types, out);
  }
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
      out.Add(section, '~', "cableRecoloured",
              CableText(*it->second) + ": colour " + Named(it->second->Color, FindCableColorName) + " -> " +
                  Named(match->second->Color, FindCableColorName));
    secondCables.erase(match);
  }
  for (const auto& [ends, cable] : secondCables) out.Add(section, '+', "cableAdded", CableText(*cable));
}

}  // namespace

std::vector<TDiffChange> TPatchDiff::Compare(const TDecodedFile& a, const TDecodedFile& b) const {
  std::vector<TDiffChange> changes;
  bool performances = a.Performance != nullptr && b.Performance != nullptr;
  if ((a.Performance != nullptr) != (b.Performance != nullptr)) {
    changes.push_back({-1, "file", '~', "typeChanged",
                       Format("file type: %s -> %s", a.Performance != nullptr ? "performance" : "patch",
                              b.Performance != nullptr ? "performance" : "patch")});
    return changes;
  }
  if (a.Patch->Version != b.Patch->Version)
    changes.push_back({-1, "file", '~', "versionChanged", Format("version: %d -> %d", a.Patch->Version, b.Patch->Version)});
  if (!performances) {
    ComparePatches(*a.Patch, *b.Patch, -1, changes);
    return changes;
  }
  auto raw = [&](const char* name, const TPatchChunk& x, const TPatchChunk& y) {
    if (x.DataBytes() != y.DataBytes()) changes.push_back({-1, "chunks", '~', "chunkChanged", std::string(name) + " differ"});
  };
  raw("performance settings (0x11)", *a.Performance->Settings, *b.Performance->Settings);
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
    ComparePatches(*a.Performance->Slots[static_cast<size_t>(slot)], *b.Performance->Slots[static_cast<size_t>(slot)],
                   slot, changes);
  raw("global knob assignments (0x5F)", *a.Performance->GlobalKnobAssignments, *b.Performance->GlobalKnobAssignments);
  return changes;
}

void TPatchDiff::ComparePatches(const TPatch& a, const TPatch& b, int slot, std::vector<TDiffChange>& changes) const {
  TCollector out(changes, slot);
  // The chunks by the table, each kind its way, in the order of the report's sections: the areas
  // where their first row stands, the chunks kept raw after the notes.
  std::vector<std::pair<std::string, std::pair<const TPatchChunk*, const TPatchChunk*>>> raw;
  const TPatchChunk* notesA = nullptr;
  const TPatchChunk* notesB = nullptr;
  bool areasCompared = false;
  for (const TChunkRow& row : ChunkTable()) {
    for (int i = 0; i < row.SlotCount; ++i) {
      auto slotOf = static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i);
      const TPatchChunk* x = a.Slot(slotOf);
      const TPatchChunk* y = b.Slot(slotOf);
      switch (row.Kind) {
        case TChunkKind::PatchDescription:
          CompareDescriptions(static_cast<const TPatchDescription*>(x), static_cast<const TPatchDescription*>(y), out);
          break;
        case TChunkKind::ModuleList:
        case TChunkKind::CableList:
        case TChunkKind::ModuleParameters:
        case TChunkKind::ModuleNames:
          if (!areasCompared)
            for (int location : kAreasInReportOrder) CompareArea(a.Area(location), b.Area(location), FTypes, out);
          areasCompared = true;
          break;
        case TChunkKind::TextPad:
          notesA = x;
          notesB = y;
          break;
        case TChunkKind::Raw: raw.push_back({ChunkCaption(row, i), {x, y}}); break;
      }
    }
  }
  CompareNotes(notesA, notesB, out);
  for (const auto& [name, chunks] : raw) CompareRawChunk(name, chunks.first, chunks.second, out);
}

}  // namespace ps
