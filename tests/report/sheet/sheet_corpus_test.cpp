// The sheets of every real file with the shipped knowledge, display rules and panels, read back
// from the data attributes of their drawings and the cells of their tables: each module once at its
// grid place, each connector at its panel place, each cable between the connectors it names, each
// control showing the active variation's value; every value's text there and equal to the JSON
// document's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/FileDecoder.h"
#include "knowledge/PanelTable.h"
#include "report/json/JsonReport.h"
#include "report/sheet/PatchSheet.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// The value of the attribute in the tag, or an empty text.
std::string Attribute(std::string_view tag, std::string_view name) {
  // The leading space and the closing =" make the match exact: data-x is not found in data-x1, nor
  // class in data-class. The name must follow a space, not a line break.
  std::string key(1, ' ');
  key.append(name).append("=\"");
  size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  size_t start = at + key.size();
  return std::string(tag.substr(start, tag.find('"', start) - start));
}
// std::stod throws on an empty text, so a missing attribute ends the test with an exception
// instead of passing as 0.
double Number(std::string_view tag, std::string_view name) { return std::stod(Attribute(tag, name)); }

// The tag around the position, from its '<' to its '>'.
std::string_view TagAround(std::string_view text, size_t at) {
  // rfind also accepts a '<' at the position itself, so a caller may pass the start of a tag or a
  // place inside it. The end is the first '>' from there on, which expects none in the attribute
  // values that follow.
  size_t start = text.rfind('<', at);
  return text.substr(start, text.find('>', at) - start + 1);
}

struct TDrawnConnector {
  std::string Kind;  // "in" or "out"
  int Number = 0;
  TPoint Centre;
  // A stub's centre still counts as a cable end, but it is not held against the panel.
  bool Stub = false;
};

struct TDrawnControl {
  std::string Class;
  std::string Param;  // "p:N" or "m:N"
  int Value = 0;
};

struct TDrawnModule {
  std::string Area;
  int Index = 0;
  int Type = 0;
  TPoint At;
  bool Panel = false;
  std::vector<TDrawnConnector> Connectors;
  std::vector<TDrawnControl> Controls;
};

struct TDrawnCable {
  // An end reads like VA:5:out:0, which is area, module index, kind and connector number.
  std::string From, To;
  TPoint One, Two;
};

struct TDrawing {
  std::vector<TDrawnModule> Modules;
  std::vector<TDrawnCable> Cables;
};

// Every occurrence of what in text, each with the tag it stands in.
template <typename TEach>
void EachTag(std::string_view text, std::string_view what, TEach each) {
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) each(TagAround(text, at));
}

// Splits the text by position, not by nesting: a module's part runs from its group to the next
// module or, for the last one, to the first cable. This relies on the modules being written before
// the cables, since the loop stops there.
TDrawing ReadDrawing(std::string_view svg) {
  TDrawing drawing;
  // npos is the largest size_t, so in a drawing without cables min picks the closing tag and the
  // last module still has an end.
  size_t cables = std::min(svg.find("<g class=\"cable"), svg.find("</svg>"));
  for (size_t at = svg.find("<g class=\"module"); at < cables;) {
    size_t next = std::min(svg.find("<g class=\"module", at + 1), cables);
    std::string_view content = svg.substr(at, next - at);
    std::string_view tag = content.substr(0, content.find('>') + 1);
    TDrawnModule module{Attribute(tag, "data-area"), std::stoi(Attribute(tag, "data-index")),
                        std::stoi(Attribute(tag, "data-type")),   {Number(tag, "data-x"), Number(tag, "data-y")},
                        Attribute(tag, "class").find("panel") != std::string::npos, {}, {}};
    EachTag(content, " data-connector=\"", [&](std::string_view connector) {
      std::string name = Attribute(connector, "data-connector");
      // A connector named in:3 is split at the colon into Kind "in" and Number 3.
      module.Connectors.push_back({name.substr(0, name.find(':')), std::stoi(name.substr(name.find(':') + 1)),
                                   {Number(connector, "data-cx"), Number(connector, "data-cy")},
                                   connector.starts_with("<path class=\"stub\"")});
    });
    EachTag(content, " data-param=\"", [&](std::string_view control) {
      module.Controls.push_back(
          {Attribute(control, "class"), Attribute(control, "data-param"), std::stoi(Attribute(control, "data-value"))});
    });
    drawing.Modules.push_back(std::move(module));
    at = next;
  }
  EachTag(svg.substr(cables), "<g class=\"cable", [&](std::string_view cable) {
    drawing.Cables.push_back({Attribute(cable, "data-from"), Attribute(cable, "data-to"),
                              {Number(cable, "data-x1"), Number(cable, "data-y1")},
                              {Number(cable, "data-x2"), Number(cable, "data-y2")}});
  });
  return drawing;
}

bool Near(TPoint a, TPoint b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

// The page's text undone: the markup characters back.
std::string Unescaped(std::string_view html) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
  std::string text;
  // One pass from left to right, so a character that came out of an entity is not read again:
  // &amp;lt; gives &lt; and not a bare '<'.
  for (size_t i = 0; i < html.size(); ++i) {
    bool entity = false;
    for (auto [name, c] : kEntities)
      if (html.substr(i, name.size()) == name) {
        text.push_back(c);
        // The loop's own ++i steps over the entity's last character.
        i += name.size() - 1;
        entity = true;
        break;
      }
    if (!entity) text.push_back(html[i]);
  }
  return text;
}

// The texts of a table's cells, row by row, without the stored numbers beside them.
std::vector<std::vector<std::string>> CellTexts(std::string_view table) {
  std::vector<std::vector<std::string>> rows;
  for (size_t row = table.find("<tr"); row != std::string_view::npos; row = table.find("<tr", row + 1)) {
    std::string_view content = table.substr(row, table.find("</tr>", row) - row);
    // Rows without a data cell, such as headings, are left out, so that row 0 is the first
    // parameter or mode.
    if (content.find("<td") == std::string_view::npos) continue;
    rows.emplace_back();
    for (size_t cell = content.find("<td"); cell != std::string_view::npos; cell = content.find("<td", cell + 1)) {
      size_t start = content.find('>', cell) + 1;
      std::string_view text = content.substr(start, content.find("</td>", start) - start);
      rows.back().push_back(Unescaped(text.substr(0, text.find("<i>"))));
    }
  }
  return rows;
}

// The module tables of a page by their ids.
std::map<std::string, std::string_view> ModuleTables(std::string_view page) {
  // The values are views into the page, so the map is usable only while that string is neither
  // changed nor destroyed.
  std::map<std::string, std::string_view> tables;
  // A part ends at the first closing div, which expects no div nested in it. Of two parts with the
  // same id, emplace keeps the first.
  for (size_t div = page.find("<div class=\"module-table"); div != std::string_view::npos;
       div = page.find("<div class=\"module-table", div + 1)) {
    std::string_view tag = TagAround(page, div + 1);
    tables.emplace(Attribute(tag, "id"), page.substr(div, page.find("</div>", div) - div));
  }
  return tables;
}

// The table of that kind in a module's part of the page, or an empty text.
std::string_view TableIn(const std::map<std::string, std::string_view>& tables, const std::string& id,
                         std::string_view kind) {
  auto found = tables.find(id);
  if (found == tables.end()) return {};
  std::string_view content = found->second;
  // The whole opening tag is matched, so the class must be exactly the kind, with no further
  // attribute. An unknown id or kind gives an empty text, which CellTexts turns into no rows.
  size_t table = content.find("<table class=\"" + std::string(kind) + "\">");
  return table == std::string_view::npos ? std::string_view() : content.substr(table, content.find("</table>", table) - table);
}

class SheetCorpus : public ::testing::Test {
protected:
  // A skip or a failed ASSERT here keeps the test body from running, so the tests can dereference
  // the panel table without checking it again.
  void SetUp() override {
    Corpus = fixtures::CorpusDirectory();
    if (Corpus.empty()) GTEST_SKIP() << "no corpus beside the project";
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadExtras(sink, {.DisplayRules = true, .Panels = true});
    Snapshot = Knowledge.Snapshot();
    ASSERT_NE(Snapshot->PanelTable(), nullptr);
    ASSERT_NE(Snapshot->DisplayRules(), nullptr);
  }
  // Each file that loads, with its patches (a performance's slots) and their ids' prefixes.
  template <typename TEach>
  void EachFile(TEach each) {
    int files = 0;
    for (const fs::path& path : fixtures::PatchFilesIn(Corpus, fixtures::TFolderDepth::Whole)) {
      TPatch patch;
      // Patch and decoder are new for each file and end with it, so the callback must not keep the
      // pointers or the file reference it is given.
      TFileDecoder decoder(patch, Snapshot->ModuleTable());
      const TDecodedFile& file = decoder.Decode({path.string()}, true);
      if (!file.Result) continue;
      ++files;
      std::vector<std::pair<const TPatch*, std::string>> patches;
      // Slots are added in order, because the JSON comparison uses the position in this list as
      // the slot number. The prefixes also begin the ids of the page's tables.
      if (file.Performance != nullptr)
        for (int slot = 0; slot < TPerformance::kSlotCount; ++slot)
          patches.push_back({file.Performance->Slots[slot].get(), std::string(1, TPerformance::SlotName(slot))});
      else
        patches.push_back({file.Patch, "p"});
      each(path.filename().string(), file, patches);
    }
    // Guards against a run that passes because it found or decoded too few files.
    EXPECT_GT(files, 1000);
  }

  fs::path Corpus;
  TKnowledgeFiles Knowledge{"info"};
  std::shared_ptr<const TKnowledgeSnapshot> Snapshot;
};

// The module indexes that stand once in the area: the ends, sets and tables of the others are
// ambiguous.
std::map<int, int> IndexCounts(const TPatchArea& area) {
  // Null modules are not counted. Callers look up with [], which gives 0 for an absent index, so
  // their test for 1 rejects absent and repeated indexes alike.
  std::map<int, int> counts;
  for (const auto& module : area.Modules())
    if (module) ++counts[module->ModuleIndex];
  return counts;
}

// The order of the checks matters: the connectors fill the map of ends, in which the cables are
// looked up last. A failed ASSERT leaves this function only, and the calling test goes on with the
// next area.
void CheckArea(const std::string& name, const TPatch& patch, int location, const TDrawing& drawing,
               const TPanelTable& panels) {
  const TPatchArea area = patch.Area(location);
  const std::string& areaName = location == TPatchArea::kVA ? "VA" : "FX";
  // Each module once, at its column and row; one stored where another is, moved on a little.
  std::vector<std::tuple<int, double, double>> expected, drawn;
  std::map<std::pair<int, int>, int> atPlace;
  for (const auto& module : area.Modules()) {
    if (!module) continue;
    // The value before the increment says how many modules already took this place. The third one
    // at column 2, row 5 has before = 2 and is expected 24 to the right of and 20 below the grid
    // place. The shifts follow the stored order.
    int before = atPlace[{module->Col, module->Row}]++;
    expected.emplace_back(module->ModuleIndex, module->Col * kColumnPitch + before * 12.0,
                          module->Row * kRowHeight + before * 10.0);
  }
  for (const TDrawnModule& module : drawing.Modules) {
    EXPECT_EQ(module.Area, areaName) << name;
    drawn.emplace_back(module.Index, module.At.X, module.At.Y);
  }
  // Sorting makes the order of drawing irrelevant, while a missing or repeated module still makes
  // the lists differ.
  std::sort(expected.begin(), expected.end());
  std::sort(drawn.begin(), drawn.end());
  ASSERT_EQ(drawn, expected) << name << " " << areaName;

  std::map<int, int> counts = IndexCounts(area);
  const TPatchDescription* description = patch.PatchDescription();
  // Without a description, variation 0 counts as the active one.
  int active = description != nullptr ? description->ActiveVariation : 0;
  // The key leaves out the area because a drawing holds a single one. It leads to a list because
  // modules with the same index share a key, and a cable may then end at any of them.
  std::map<std::string, std::vector<TPoint>> ends;  // "INDEX:in|out:N"
  for (const TDrawnModule& module : drawing.Modules) {
    const TPanel* panel = panels.FindByModuleType(module.Type);
    if (module.Panel) {
      ASSERT_NE(panel, nullptr) << name << " module " << module.Index;
    }
    for (const TDrawnConnector& connector : module.Connectors) {
      ends[std::to_string(module.Index) + ":" + connector.Kind + ":" + std::to_string(connector.Number)].push_back(
          connector.Centre);
      // Connectors skipped here are already in ends, so cables can still be checked against them.
      // The skip also keeps a null panel from being dereferenced below.
      if (!module.Panel || connector.Stub) continue;
      // At its panel place, or on the edge where the panel does not place it.
      bool placed = false;
      for (const TPanelConnector& item : panel->Connectors)
        if (item.IsInput == (connector.Kind == "in") && item.Index == connector.Number) {
          placed = true;
          // The panel gives the connector's corner, and half its size leads from there to the
          // centre that the drawing reports.
          TPoint centre = {module.At.X + item.X + kConnectorSize / 2, module.At.Y + item.Y + kConnectorSize / 2};
          EXPECT_TRUE(Near(connector.Centre, centre)) << name << " module " << module.Index << " " << connector.Kind
                                                      << ":" << connector.Number;
        }
      // Only the horizontal place is fixed here: inputs at the module's left edge, outputs
      // kPanelWidth further right. The height is left open.
      if (!placed) {
        EXPECT_DOUBLE_EQ(connector.Centre.X, module.At.X + (connector.Kind == "in" ? 0 : kPanelWidth)) << name;
      }
    }
    // The lookups below go by index, so with a repeated index they could return another module's
    // values.
    if (counts[module.Index] != 1) continue;
    // Each control shows the active variation's value, or the module's mode.
    const TModule* stored = area.Module(module.Index);
    const TParamSet* set = area.SetOf(module.Index);
    const TParams* record = nullptr;
    // The record is chosen by its own Variation number, not by its position, and null records are
    // passed over. It stays null when there is no set or none has the active number.
    for (int v = 0; set != nullptr && v < set->GetVariationCount() && record == nullptr; ++v)
      if (set->GetVariation(v) != nullptr && set->GetVariation(v)->Variation == active) record = set->GetVariation(v);
    for (const TDrawnControl& control : module.Controls) {
      // Cuts off the letter and the colon: p:12 gives 12.
      int index = std::stoi(control.Param.substr(2));
      // Stays -1 when there is no record or the index is beyond its values; the drawing must then
      // carry -1 too.
      int value = -1;
      if (control.Param[0] == 'm' && index < stored->GetModeValueCount()) value = stored->GetModeValue(index);
      if (control.Param[0] == 'p' && record != nullptr && index < record->GetValueCount()) value = record->GetValue(index);
      EXPECT_EQ(control.Value, value) << name << " module " << module.Index << " " << control.Class << " "
                                      << control.Param;
    }
  }
  // Each cable from the centre of one connector it names to the other's (or their stubs').
  for (const TDrawnCable& cable : drawing.Cables) {
    for (const auto& [end, point] : {std::pair{cable.From, cable.One}, std::pair{cable.To, cable.Two}}) {
      // rfind at position 0 tests for a prefix. It has to hold before the substr below, which
      // drops the area and its colon: VA:5:out:0 becomes the key 5:out:0.
      ASSERT_EQ(end.rfind(areaName + ":", 0), 0u) << name << " " << end;
      // A connector that was not drawn gives an empty list, for which any_of is false, so its
      // cable fails the test.
      const std::vector<TPoint>& places = ends[end.substr(areaName.size() + 1)];
      TPoint at = point;  // a lambda takes no structured binding in every compiler
      EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](TPoint place) { return Near(place, at); }))
          << name << " cable end " << end;
    }
  }
}

TEST_F(SheetCorpus, EveryModuleConnectorCableAndControlIsDrawnWhereAndAsTheFileHasIt) {
  TPatchSheet sheet(Snapshot->DisplayRules(), Snapshot->PanelTable());
  int modules = 0, cables = 0, controls = 0;
  EachFile([&](const std::string& name, const TDecodedFile&, const auto& patches) {
    for (const auto& [patch, prefix] : patches) {
      TPatchGeometry geometry = MakePatchGeometry(*patch, sheet.Drawing());
      // Each area is a drawing of its own and is checked even without modules, so that nothing may
      // be drawn in an empty one.
      for (const TAreaGeometry* area : {&geometry.VA, &geometry.FX}) {
        std::string svg;
        sheet.WriteSvg(*area, svg);
        TDrawing drawing = ReadDrawing(svg);
        CheckArea(name + " " + prefix, *patch, area->Location, drawing, *Snapshot->PanelTable());
        modules += static_cast<int>(drawing.Modules.size());
        cables += static_cast<int>(drawing.Cables.size());
        for (const TDrawnModule& module : drawing.Modules) controls += static_cast<int>(module.Controls.size());
      }
    }
  });
  // The totals show that CheckArea had something to compare; empty drawings of empty patches would
  // pass all its checks.
  EXPECT_GT(modules, 10000);
  EXPECT_GT(cables, 10000);
  EXPECT_GT(controls, 10000);
}

// Writes each file twice, as a page and as JSON, and compares the table cells with the JSON texts.
// A failed ASSERT returns from the callback only, so the remaining files are still compared.
TEST_F(SheetCorpus, EveryValueHasATextAndTheTablesShowTheJsonDocumentsTexts) {
  TPatchSheet sheet(Snapshot->DisplayRules(), Snapshot->PanelTable());
  TJsonFragments fragments(Snapshot->DisplayRules());
  std::string page;
  int compared = 0;
  EachFile([&](const std::string& name, const TDecodedFile& file, const auto& patches) {
    page.clear();
    sheet.WritePage(file, name, page);
    TJsonWriter json;
    // The fragments are shared by all files, so a new document is started on them before each one
    // is written.
    fragments.StartDocument();
    WriteFileJson(json, file, fragments);
    nlohmann::json document = nlohmann::json::parse(json.Text());
    std::map<std::string, std::string_view> tables = ModuleTables(page);
    for (size_t p = 0; p < patches.size(); ++p) {
      const auto& [patch, prefix] = patches[p];
      const nlohmann::json& areas =
          file.Performance != nullptr ? document["performance"]["slots"][p]["patch"]["areas"] : document["patch"]["areas"];
      for (const nlohmann::json& area : areas) {
        int location = area["location"];
        // The ids look like p-va-m12: the patch's prefix, the area and the module index.
        std::string id = prefix + (location == TPatchArea::kVA ? "-va-m" : "-fx-m");
        std::map<int, int> counts = IndexCounts(patch->Area(location));
        if (area["moduleParameters"].is_object())
          for (const nlohmann::json& set : area["moduleParameters"]["sets"]) {
            int index = set["moduleIndex"];
            if (counts[index] != 1) continue;
            auto rows = CellTexts(TableIn(tables, id + std::to_string(index), "params"));
            const nlohmann::json& variations = set["variations"];
            for (size_t v = 0; v < variations.size(); ++v) {
              const nlohmann::json& texts = variations[v]["texts"];
              // A table may have more rows than this variation has texts, but not fewer, since
              // rows[i] below has no bounds check.
              ASSERT_LE(texts.size(), rows.size()) << name << " " << id << index;
              for (size_t i = 0; i < texts.size(); ++i) {
                // Rows are parameters and columns are variations: parameter 3 of the first
                // variation is in row 3, column 1. A missing column makes at throw.
                const std::string& shown = rows[i].at(v + 1);  // after the active variation's column
                EXPECT_FALSE(shown.empty()) << name << " " << id << index;
                EXPECT_EQ(shown, texts[i].get<std::string>()) << name << " " << id << index << " param " << i;
                ++compared;
              }
            }
          }
        if (area["moduleList"].is_object())
          for (const nlohmann::json& module : area["moduleList"]["modules"]) {
            int index = module["index"];
            if (counts[index] != 1 || module["modes"].empty()) continue;
            auto rows = CellTexts(TableIn(tables, id + std::to_string(index), "modes"));
            // The counts must be equal here, because the loop runs over the rows and would not
            // notice modes that have none.
            ASSERT_EQ(rows.size(), module["modes"].size()) << name << " " << id << index;
            for (size_t i = 0; i < rows.size(); ++i) {
              EXPECT_FALSE(rows[i].at(0).empty()) << name;
              EXPECT_EQ(rows[i].at(0), module["modes"][i]["text"].get<std::string>()) << name << " " << id << index;
              ++compared;
            }
          }
      }
    }
  });
  EXPECT_GT(compared, 100000);
}

}  // namespace
}  // namespace ps
