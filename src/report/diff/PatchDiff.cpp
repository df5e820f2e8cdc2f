/*
 * Turns two decoded files into one list of changes, appended mostly through a TCollector that
 * stamps the slot. Compare settles file type and version, then hands the patches to
 * ComparePatches, once for plain patches and once per slot for performances. There TKnown tells,
 * chunk by chunk, what both sides decoded, and what is not known on both sides is marked instead
 * of compared. Modules pair by index, variations by number and cables by their ends. The order of
 * the calls is the order of the result, as the list is not sorted afterwards.
 */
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
#include "report/diff/ControlsDiff.h"
#include "report/diff/DiffCollector.h"
#include "report/diff/DiffTexts.h"
#include "report/diff/PerformanceDiff.h"
#include "text/NameTables.h"

namespace ps {
namespace {

std::string Place(const TModule& module) { return Format("column %d, row %d", module.Col, module.Row); }

// A cable by its two ends (and whether they are out-in), which say what it connects.
using TCableEnds = std::tuple<int, int, int, int, int>;

// The key compares from the left, so cables come out grouped by type, then by the module they
// start from. Colour is not part of it and is compared separately once two cables are paired.
TCableEnds Ends(const TCable& cable) {
  return {cable.CableType, cable.ModuleFrom, cable.ConnectorFrom, cable.ModuleTo, cable.ConnectorTo};
}

std::string CableText(const TCable& cable) {
  // The cable itself names its ends; type 1 gets an arrow, the other types a plain "--".
  return Format("cable %s %s %s %s %s %s", Named(cable.Color, FindCableColorName), cable.GetEndModuleText(cable.ModuleFrom),
                cable.GetEndConnectorText(cable.ModuleFrom, cable.ConnectorFrom, true, cable.CableType),
                cable.CableType == 1 ? "->" : "--", cable.GetEndModuleText(cable.ModuleTo),
                cable.GetEndConnectorText(cable.ModuleTo, cable.ConnectorTo, false, cable.CableType));
}

// A multimap, since cables may share the same ends: with two such cables in the first file and one
// in the second, one pairs off and the other is reported as removed. The pointers are borrowed
// from the area, which must outlive the map.
std::multimap<TCableEnds, const TCable*> CablesByEnds(const TPatchArea& area) {
  std::multimap<TCableEnds, const TCable*> cables;
  for (const auto& cable : area.Cables())
    if (cable) cables.emplace(Ends(*cable), cable.get());
  return cables;
}

void CompareDescriptions(const TPatchDescription* a, const TPatchDescription* b, TCollector& out) {
  const char* section = "description";
  if (a == nullptr || b == nullptr) {
    // When both are absent the pointers are equal, so nothing is reported.
    if (a != b) out.Add(section, a == nullptr ? '+' : '-', a == nullptr ? "descriptionAdded" : "descriptionRemoved", "patch description");
    return;
  }
  // The fields in the order a player reads them.
  std::vector<const TDescriptionField*> fields;
  for (const TDescriptionField& field : DescriptionFields()) fields.push_back(&field);
  // Sorts pointers, which leaves the table in its own order. std::sort does not keep equal
  // elements in place, so fields of the same rank may come out in either order.
  std::sort(fields.begin(), fields.end(), [](auto x, auto y) { return x->DiffRank < y->DiffRank; });
  for (const TDescriptionField* field : fields) {
    std::string from = FieldText(*field, *a), to = FieldText(*field, *b);
    // The texts decide, not the stored values: two values that read alike count as unchanged.
    if (from == to) continue;
    TWhere where;
    where.ParamName = field->JsonKey;
    std::optional<int> x, y;
    // Only a field of a single value has one number to report; for the others Old and New stay
    // empty.
    if (field->Count == 1) x = static_cast<int>(field->Get(*a, 0)), y = static_cast<int>(field->Get(*b, 0));
    out.AddValue(section, "descriptionChanged", Format("%s: %s -> %s", field->DiffName, from, to), where, x, y);
  }
}

// The values of one module as the instrument shows them: a parameter's by the other values of
// its variation and the modes, a mode's by the modes.
class TModuleTexts {
public:
  // Borrows the texts and the module's data and must not outlive them. Without rules FRows is
  // empty, so Of passes a null row for each value.
  TModuleTexts(TDisplayTexts& texts, const TModule& module, TValueKind kind)
      : FTexts(texts), FKind(kind), FModes(module.ModeValues()),
        FRows(texts.Rules() != nullptr ? texts.Rules()->Rows(module.GetTypeId(), kind)
                                       : std::span<const TDisplayRow* const>()) {}

  // "none" for a value not stored.
  std::string Of(size_t index, std::span<const uint8_t> values) const {
    // CompareValueLists asks for each index up to the end of the longer list, so the shorter one
    // gets here with an index beyond its own. The word matches the one ValueChange uses for a
    // missing number, which keeps it from being repeated in brackets.
    if (index >= values.size()) return "none";
    // A parameter gets its whole record as context, because its text can depend on its neighbours;
    // a mode gets an empty span there.
    TValueContext context{FKind == TValueKind::Param ? values : std::span<const uint8_t>(), FModes};
    return std::string(FTexts.Text(index < FRows.size() ? FRows[index] : nullptr, values[index], context));
  }

private:
  TDisplayTexts& FTexts;
  TValueKind FKind;
  std::span<const uint8_t> FModes;
  std::span<const TDisplayRow* const> FRows;
};

// The name at an index of the knowledge's list, empty beyond it.
auto NameIn(const TStringArray& names) {
  // The list is captured by reference and must live as long as the returned function. An empty
  // name makes CompareValueLists number the value from 1: index 2 becomes "parameter 3".
  return [&names](size_t i) { return i < names.size() ? std::string_view(names[i]) : std::string_view(); };
}

// The values of a module in both files, variation record by variation record (matched by their
// variation numbers), parameter by parameter.
void CompareValues(const TParamSet* a, const TParamSet* b, const TModule& module, const std::string& section,
                   TDisplayTexts& texts, TCollector& out) {
  // Area is only a view of section, which has to stay alive while this is in use; the collector
  // copies it into the change.
  TWhere where;
  where.Area = section;
  where.ModuleIndex = module.ModuleIndex;
  // A whole set missing on one side gives a single line, not one for each value.
  if (a == nullptr || b == nullptr) {
    if (a != b) out.Add(section, a == nullptr ? '+' : '-', a == nullptr ? "valuesAdded" : "valuesRemoved",
                        ModuleLabel(module) + ": parameter values", where);
    return;
  }
  const TModuleKnowledge& knowledge = module.Knowledge();
  // Searches by number, not by position, so records stored in another order still match. Among
  // duplicates the first one wins.
  auto record = [](const TParamSet& set, int variation) -> const TParams* {
    for (int v = 0; v < set.GetVariationCount(); ++v)
      if (const TParams* params = set.GetVariation(v); params != nullptr && params->Variation == variation) return params;
    return nullptr;
  };
  for (int v = 0; v < a->GetVariationCount(); ++v) {
    const TParams* x = a->GetVariation(v);
    if (x == nullptr) continue;
    const TParams* y = record(*b, x->Variation);
    // The name is looked up by the low four bits, while records are matched by the whole number:
    // 0x12 would be looked up as 2.
    std::string variation = Named(x->Variation & 0x0F, FindVariationName);
    where.Variation = x->Variation;
    if (y == nullptr) {
      out.Add(section, '-', "variationRemoved", ModuleLabel(module) + ": variation " + variation, where);
      continue;
    }
    CompareValueLists(
        x->Values(), y->Values(), NameIn(knowledge.Params), "parameter", TModuleTexts(texts, module, TValueKind::Param),
        [&](int index, std::string_view name, const std::string& label, std::optional<int> from, std::optional<int> to,
            const std::string& change) {
          // A copy, so that the parameter set here does not leak into the later changes that reuse
          // where.
          TWhere at = where;
          at.Param = index;
          at.ParamName = name;
          out.AddValue(section, "valueChanged", Format("%s: %s, variation %s: %s", ModuleLabel(module), label, variation, change),
                       at, from, to);
        });
  }
  where.Variation = -1;
  // The first pass started from the records of a, so those that only b has are found here.
  for (int v = 0; v < b->GetVariationCount(); ++v)
    if (const TParams* y = b->GetVariation(v); y != nullptr && record(*a, y->Variation) == nullptr) {
      where.Variation = y->Variation;
      out.Add(section, '+', "variationAdded", ModuleLabel(module) + ": variation " + Named(y->Variation & 0x0F, FindVariationName),
              where);
    }
}

// The notes, as text.
void CompareNotes(const TPatchChunk* x, const TPatchChunk* y, TCollector& out) {
  // An absent chunk counts as empty text, so no notes and empty notes are the same.
  std::vector<uint8_t> first = x != nullptr ? x->DataBytes() : std::vector<uint8_t>();
  std::vector<uint8_t> second = y != nullptr ? y->DataBytes() : std::vector<uint8_t>();
  if (first != second)
    out.Add("notes", '~', "notesChanged",
            "notes: " + Quoted(std::string(first.begin(), first.end())) + " -> " + Quoted(std::string(second.begin(), second.end())));
}

// Which chunks of an area both files decoded.
struct TAreaKnown {
  // True until a row of the chunk table says otherwise, so a kind that has no row in the area is
  // still compared.
  bool Modules = true, Cables = true, Values = true, Names = true;
};

// The modules of one area matched by their index, with their modes, values and names, and the
// cables; only what both files decoded.
void CompareArea(const TPatchArea& a, const TPatchArea& b, const TAreaKnown& known, TDisplayTexts& texts,
                 TCollector& out) {
  std::string section = AreaName(a.Location());
  // If either module list is unknown the whole loop is skipped, yet the cables below are still
  // compared when both lists of them are known.
  for (int index = 0; known.Modules && index < 256; ++index) {
    const TModule* x = a.Module(index);
    const TModule* y = b.Module(index);
    if (x == nullptr && y == nullptr) continue;
    TWhere where;
    where.Area = section;
    where.ModuleIndex = index;
    // Another type at the same index is another module: it is reported as removed and added, and
    // its place, modes and values are not compared.
    if (x == nullptr || y == nullptr || x->GetTypeId() != y->GetTypeId()) {
      if (x != nullptr) out.Add(section, '-', "moduleRemoved", ModuleLabel(*x) + " at " + Place(*x), where);
      if (y != nullptr) out.Add(section, '+', "moduleAdded", ModuleLabel(*y) + " at " + Place(*y), where);
      continue;
    }
    // The label comes from the first file, so the lines of a renamed module carry its old name.
    std::string label = ModuleLabel(*x);
    if (x->Col != y->Col || x->Row != y->Row)
      out.Add(section, '~', "moduleMoved", label + ": moved from " + Place(*x) + " to " + Place(*y), where);
    // Names come from a chunk of their own; without this test a name that was not decoded could
    // pass for a renaming.
    if (known.Names && x->GetName() != y->GetName())
      out.Add(section, '~', "moduleRenamed", label + ": renamed " + Quoted(x->GetName()) + " -> " + Quoted(y->GetName()), where);
    if (x->Color != y->Color)
      out.AddValue(section, "moduleRecoloured", Format("%s: colour %d -> %d", label, x->Color, y->Color), where, x->Color,
                   y->Color);
    const TModuleKnowledge& knowledge = x->Knowledge();
    CompareValueLists(
        x->ModeValues(), y->ModeValues(), NameIn(knowledge.Modes), "mode", TModuleTexts(texts, *x, TValueKind::Mode),
        [&](int i, std::string_view name, const std::string& modeLabel, std::optional<int> from, std::optional<int> to,
            const std::string& change) {
          TWhere at = where;
          at.Param = i;
          at.ParamName = name;
          out.AddValue(section, "modeChanged", Format("%s: mode %s: %s", label, modeLabel, change), at, from, to);
        });
    // CompareValues accepts a null set on either side, so no test is needed here.
    if (known.Values) CompareValues(a.SetOf(index), b.SetOf(index), *x, section, texts, out);
  }
  if (!known.Cables) return;
  TWhere inArea;
  inArea.Area = section;
  auto firstCables = CablesByEnds(a);
  auto secondCables = CablesByEnds(b);
  // The ends in key order; a cable recoloured keeps its ends.
  for (auto it = firstCables.begin(); it != firstCables.end(); ++it) {
    auto match = secondCables.find(it->first);
    if (match == secondCables.end()) {
      out.Add(section, '-', "cableRemoved", CableText(*it->second), inArea);
      continue;
    }
    if (match->second->Color != it->second->Color)
      out.AddValue(section, "cableRecoloured",
                   CableText(*it->second) + ": colour " + Named(it->second->Color, FindCableColorName) + " -> " +
                       Named(match->second->Color, FindCableColorName),
                   inArea, it->second->Color, match->second->Color);
    // Taking the match out lets it serve one cable only, and leaves in secondCables just the
    // cables that the first file lacks.
    secondCables.erase(match);
  }
  for (const auto& [ends, cable] : secondCables) out.Add(section, '+', "cableAdded", CableText(*cable), inArea);
}

}  // namespace

std::vector<TDiffChange> TPatchDiff::Compare(const TDecodedFile& a, const TDecodedFile& b) {
  std::vector<TDiffChange> changes;
  bool performances = a.Performance != nullptr && b.Performance != nullptr;
  // A patch and a performance have no slots in common to pair, so the change of type is the whole
  // result.
  if ((a.Performance != nullptr) != (b.Performance != nullptr)) {
    TDiffChange& change = changes.emplace_back();
    change.Section = "file";
    change.Kind = "typeChanged";
    change.Text = Format("file type: %s -> %s", a.Performance != nullptr ? "performance" : "patch",
                         b.Performance != nullptr ? "performance" : "patch");
    return changes;
  }
  if (a.Patch->Version != b.Patch->Version) {
    // Added without a collector: Slot and Sign keep their defaults, -1 for the file itself and
    // '~'. The comparison then goes on, as a different version does not end it.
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
  TPerformanceDiff performance(*a.Performance, *b.Performance, changes);
  // Has to come before the slots: if the settings were not read whole it marks that once and turns
  // the slots' settings off.
  performance.CompareSettings();
  for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
    // The slot's settings go ahead of its patch, which keeps the changes of one slot together in
    // the list.
    performance.CompareSlot(slot);
    ComparePatches(*a.Performance->Slots[static_cast<size_t>(slot)], *b.Performance->Slots[static_cast<size_t>(slot)],
                   slot, changes);
  }
  performance.CompareGlobalKnobs();
  return changes;
}

void TPatchDiff::ComparePatches(const TPatch& a, const TPatch& b, int slot, std::vector<TDiffChange>& changes) {
  TCollector out(changes, slot);
  // Keeps a reference to out, so marks and changes land in the same list in the order of the
  // calls.
  TKnown known(a, b, out);
  auto chunks = [&](const TChunkRow& row, int i) {
    // The place of the chunk i steps after the row's first; here i is 0 throughout.
    auto place = static_cast<TChunkSlot>(static_cast<int>(row.Slot) + i);
    return std::pair{a.Slot(place), b.Slot(place)};
  };
  // The chunks by the table, in the order of the report's sections: the description, the areas,
  // the notes, then the settings and the controls. What one file did not decode is marked at the
  // head of its section and not compared.
  for (const TChunkRow& row : ChunkTable())
    if (row.Kind == TChunkKind::PatchDescription && known.Both(row, 0, "description")) {
      // Both has confirmed that this place is known, so a null pointer means there is no
      // description rather than an unread one. The row's kind is what justifies the casts below.
      auto [x, y] = chunks(row, 0);
      CompareDescriptions(static_cast<const TPatchDescription*>(x), static_cast<const TPatchDescription*>(y), out);
    }
  for (int location : kAreasInReportOrder) {
    TAreaKnown area;
    for (const TChunkRow& row : ChunkTable()) {
      if (!row.InArea() || row.Location != location) continue;
      // Asked once per row and kept, because each call for an unread chunk adds a mark. It comes
      // before the kinds are told apart, so an unread chunk of another kind in the area is marked
      // too.
      bool both = known.Both(row, 0, AreaName(location));
      if (row.Kind == TChunkKind::ModuleList) area.Modules = both;
      if (row.Kind == TChunkKind::CableList) area.Cables = both;
      if (row.Kind == TChunkKind::ModuleParameters) area.Values = both;
      if (row.Kind == TChunkKind::ModuleNames) area.Names = both;
    }
    // Called even when some flags are false, since one unread chunk must not hide the changes in
    // the others.
    CompareArea(a.Area(location), b.Area(location), area, FTexts, out);
  }
  for (const TChunkRow& row : ChunkTable())
    if (row.Kind == TChunkKind::TextPad && known.Both(row, 0, "notes")) {
      auto [x, y] = chunks(row, 0);
      CompareNotes(x, y, out);
    }
  CompareControls(a, b, FAll, known, FTexts, out);
}

}  // namespace ps
