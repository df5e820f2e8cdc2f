/*
 * Writes a decoded file as one HTML page, or a single area as an SVG document, by appending to the
 * caller's string. A page writer made for one page walks the file: a performance runs the patch
 * steps once per slot, a lone patch runs them once. Those steps have a fixed order: the controls
 * of the patch are worked out before its drawings and tables, which read them from a shared field.
 * Ids built from a prefix per patch tie drawings, colour toggles and tables together. The value
 * texts and panel markup outlive the page writer, so later pages and drawings can use them again.
 */
#include "report/sheet/PatchSheet.h"

#include <array>
#include <vector>

#include "format/FileDecoder.h"
#include "report/controls/PatchControls.h"
#include "report/controls/PerformanceControls.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/ControlsSection.h"
#include "report/sheet/HtmlOut.h"
#include "report/sheet/SheetDrawing.h"
#include "report/sheet/SheetStyle.h"
#include "text/NameTables.h"

namespace ps {
namespace {

// A name from a table of the report, or the number where the table has none.
void Named(THtmlOut& out, int value, const std::string* (*find)(int)) {
  // The find function answers null for a number it has no name for, so an unlisted 200 is written
  // as "value 200" and the page still shows what the file holds.
  if (const std::string* name = find(value)) {
    out.Text(*name);
  } else {
    out << "value ";
    out.Int(value);
  }
}

// "<i>N</i></td>", a stored value's number beside its text and the cell's end, for 0 .. 127.
const std::array<std::string, 128> kNumberMarks = [] {
  // Built once at start-up, so that the many table cells append a ready string. Cell cuts the
  // number back out of it by position, so a change to this markup must be matched by the offsets
  // there.
  std::array<std::string, 128> marks;
  for (size_t i = 0; i < marks.size(); ++i) marks[i] = "<i>" + std::to_string(i) + "</i></td>";
  return marks;
}();

// Writes one page and is then dropped. It holds references to the texts, the panel markup and the
// drawing knowledge, which must outlive it. Its last three fields carry state between methods: one
// is set per file, one per patch or slot, one per summary list.
class TPageWriter {
public:
  TPageWriter(std::string& out, TDisplayTexts& texts, TPanelMarkup& panels, const TDrawingKnowledge& drawing)
      : Out(out), Texts(texts), PanelMarkup(panels), DrawingKnowledge(drawing) {}

  // file.Patch must be set for a performance too: its version is read for the heading in either
  // case, and its CRC text where the mismatch was ignored.
  void Page(const TDecodedFile& file, std::string_view title) {
    Out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    Out.Text(title) << " \xE2\x80\x93 Patchscope</title>\n<style>" << SheetStyle() << "</style>\n</head>\n<body>\n";
    Out << "<header class=\"file\"><h1>";
    Out.Text(title) << "</h1>\n<p class=\"kind\">";
    if (file.Performance != nullptr) {
      Out << "Performance";
    } else {
      Named(Out, file.Patch->PatchType, FindPatchTypeName);
      Out << " file";
    }
    Out << " \xC2\xB7 version ";
    Out.Int(file.Patch->Version) << " \xC2\xB7 ";
    Out.Int(static_cast<int64_t>(file.Result.FileSize)) << " bytes</p>\n";
    // The title and the layout note go through Text, which encodes them for HTML, while the fixed
    // markup around them is appended as it stands.
    if (!file.Result.LayoutNote.empty()) {
      Out << "<p class=\"note\">Not in the layout of a performance (";
      Out.Text(file.Result.LayoutNote) << "): shown as a patch.</p>\n";
    }
    Out << "</header>\n";
    // Must be set before any patch is written, because Summary reads it. The note concerns the
    // whole file, so in a performance it comes back in the summary of each slot.
    FCrcNote = file.Result.CrcIgnored ? file.Patch->CrcMismatchText() : std::string();
    // A lone patch takes the prefix "p" and no caption, which gives ids such as "p-va" for the
    // area and "p-va-m3" for the table of module 3. A performance takes its prefixes from the slot
    // names instead.
    if (file.Performance != nullptr)
      Performance(*file.Performance);
    else
      Patch(*file.Patch, file.Patch->DecodeEnd(), "p", {});
    Out << "</body>\n</html>\n";
  }

  // Expects a patch in each slot. The settings and the global knob chunk are dereferenced here
  // only where their status says damaged, to print their bytes.
  void Performance(const TPerformance& performance) {
    Out << "<nav class=\"slots\">Slots:";
    for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
      char name = TPerformance::SlotName(slot);
      Out << " <a href=\"#" << name << "\">" << name << "</a>";
    }
    Out << "</nav>\n";
    // Made once for the whole performance: the settings are written from it before the slots and
    // the global knobs after them.
    TPerformanceControls controls = MakePerformanceControls(performance, Texts.Rules());
    Out << "<section class=\"performance\"><h2>Performance settings</h2>\n";
    TControlsSection(Out).PerformanceSettings(controls);
    if (controls.SettingsStatus.Damaged()) RawBytes(*performance.Settings);
    Out << "</section>\n";
    for (int slot = 0; slot < TPerformance::kSlotCount; ++slot) {
      const TPatch& patch = *performance.Slots[slot];
      char name = TPerformance::SlotName(slot);
      // The one-character slot name serves three times: as the section's id, which the links at
      // the top point to, as the prefix of the ids inside, and in the caption. The prefix keeps
      // the same area in two slots from sharing an id.
      std::string prefix(1, name);
      Out << "<section class=\"slot\" id=\"" << prefix << "\">\n<h2 class=\"slot\">Slot " << name << "</h2>\n";
      Patch(patch, patch.DecodeEnd(), prefix, "Slot " + prefix + " ");
      Out << "</section>\n";
    }
    Out << "<section class=\"performance\"><h2>Global knob assignments</h2>\n";
    TControlsSection(Out).GlobalKnobs(controls);
    if (controls.GlobalKnobStatus.Damaged()) RawBytes(*performance.GlobalKnobAssignments);
    Out << "</section>\n";
  }

  // A patch or a slot: ids start with prefix, headings with caption.
  void Patch(const TPatch& patch, const TDecodeEnd& end, const std::string& prefix, const std::string& caption) {
    // Comes first because Summary prints the numbers of modules and cables from the geometry, not
    // from the patch's chunks.
    TPatchGeometry geometry = MakePatchGeometry(patch, DrawingKnowledge);
    Summary(patch, end, geometry);
    Notes(patch);
    // Replaces the controls of the slot before. It has to precede Area and Tables, since the
    // drawing gets a pointer to this field and the tables look up labels and assignments in it.
    FControls = MakePatchControls(patch, Texts.Rules());
    TControlsSection(Out).Patch(FControls, caption);
    std::array<bool, 8> shown = VisibleCableColours(patch.PatchDescription());
    // Two loops, so that both drawings come before both tables. The geometry is a local, and the
    // pointers to its areas are good only within this method.
    for (const TAreaGeometry* area : {&geometry.VA, &geometry.FX}) Area(*area, prefix, caption, shown);
    for (const TAreaGeometry* area : {&geometry.VA, &geometry.FX}) Tables(*area, patch, prefix, caption);
  }

  void Summary(const TPatch& patch, const TDecodeEnd& end, const TPatchGeometry& geometry) {
    // Makes the first Term write no closing tag, since no entry is open yet.
    FTermsOpen = false;
    Out << "<dl class=\"summary\">\n";
    if (const TPatchDescription* d = patch.PatchDescription()) {
      Term("Category");
      Named(Out, d->Category, FindCategoryName);
      Term("Voices");
      Out.Int(d->VoiceCount);
      Term("Mono/poly");
      Named(Out, d->MonoPoly, FindMonoPolyName);
      Term("Active variation");
      Named(Out, d->ActiveVariation, FindVariationName);
      Term("Cable colours shown");
      ShownColours(VisibleCableColours(d));
    } else {
      Term("Description");
      Out << "none in the file";
    }
    Term("Modules");
    Out << "VA ";
    Out.Int(static_cast<int64_t>(geometry.VA.Modules.size())) << ", FX ";
    Out.Int(static_cast<int64_t>(geometry.FX.Modules.size()));
    Term("Cables");
    Out << "VA ";
    Out.Int(static_cast<int64_t>(geometry.VA.Cables.size())) << ", FX ";
    Out.Int(static_cast<int64_t>(geometry.FX.Cables.size()));
    Term("Decoding");
    // How far the decoding got and the CRC are told apart: the CRC note is added after either
    // outcome, so an entry can read "complete" and still carry it.
    if (end.Complete()) {
      Out << "complete";
    } else {
      Out << "<span class=\"stopped\">";
      Out.Text(end.Note()) << "</span>; what follows is what was decoded before";
    }
    if (!FCrcNote.empty()) {
      Out << "; <span class=\"stopped crc\">";
      Out.Text(FCrcNote) << "</span>";
    }
    // Closes the last entry, which no further Term call will do.
    Out << "</dd>\n</dl>\n";
    FTermsOpen = false;
  }

  // The colours the patch's own flags show; those it hides are drawn all the same.
  void ShownColours(const std::array<bool, 8>& shown) {
    // Two passes over colours 0 to 6, the shown ones first, then the hidden ones in a remark. The
    // two flags choose between an opening text and a comma. The comma operator keeps setting the
    // flag under the same condition and after it was read. With colours 1 and 4 hidden, the remark
    // names those two and closes once.
    bool any = false, hidden = false;
    for (int c = 0; c < 7; ++c)
      if (shown[c]) Out << (any ? ", " : "") << kCableColourNames[c], any = true;
    if (!any) Out << "none";
    for (int c = 0; c < 7; ++c)
      if (!shown[c]) Out << (hidden ? ", " : " <span class=\"note\">(the patch hides ") << kCableColourNames[c], hidden = true;
    if (hidden) Out << "; drawn here all the same)</span>";
  }

  // Starts an entry of the summary and leaves its value open for the caller to write. The entry
  // before is closed here, so callers only name the next term.
  void Term(const char* name) {
    if (FTermsOpen) Out << "</dd>\n";
    FTermsOpen = true;
    Out << "<dt>" << name << "</dt><dd>";
  }

  void Notes(const TPatch& patch) {
    const TTextPad* pad = patch.TextPad();
    if (pad == nullptr) return;
    std::vector<uint8_t> bytes = pad->DataBytes();
    // Line breaks are carriage returns, or CR LF; trailing ones say nothing.
    std::string text;
    // A CR before an LF is skipped and the LF kept, while a CR alone becomes LF, so "a\r\nb\rc"
    // gives three lines. The length test lets a CR stand as the last byte without reading past the
    // end.
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      text.push_back(bytes[i] == '\r' ? '\n' : static_cast<char>(bytes[i]));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // Notes of nothing but line breaks and spaces end up empty here and get no section, just like
    // a patch without a text pad.
    if (text.empty()) return;
    Out << "<section class=\"notes\"><h2>Notes</h2><pre>";
    Out.Text(text) << "</pre></section>\n";
  }

  // The chunk's data as stored, for one that could not be read whole.
  void RawBytes(const TPatchChunk& chunk) {
    Out << "<p class=\"raw\"><code>";
    std::vector<uint8_t> bytes = chunk.DataBytes();
    Out.Hex(bytes) << "</code></p>\n";
  }

  void Area(const TAreaGeometry& area, const std::string& prefix, const std::string& caption,
            const std::array<bool, 8>& shown) {
    // The base of the ids in this area: the section, its toggles, the drawing's links and the
    // tables. Tables must build the same one for the links to meet.
    std::string id = AreaId(area, prefix);
    const std::string& name = AreaName(area.Location);
    Out << "<section class=\"area\" id=\"" << id << "\">\n<h2>" << caption << name << " area</h2>\n";
    // The section and its id are still written, so the page says that the area is empty. Toggles,
    // legend and lists are left out, and Tables writes nothing for such an area.
    if (area.Modules.empty()) {
      Out << "<p class=\"empty\">No modules.</p>\n</section>\n";
      return;
    }
    // The mask keeps the index within 0 to 7, so a stored colour 9 counts as 1. The drawing masks
    // the same way when it picks a cable's class, so the counts and the toggles agree with what is
    // drawn.
    std::array<int, 8> counts{};
    for (const TCablePath& cable : area.Cables) ++counts[cable.Color & 7];
    // The toggles stand before the drawing and the legend: the style sheet hides the cables of a
    // colour whose box is not ticked, and the legend's labels tick them. Every colour is shown at
    // first, those the patch hides too.
    for (int c = 0; c < 8; ++c) {
      if (counts[c] == 0) continue;
      Out << "<input type=\"checkbox\" class=\"toggle t" << char('0' + c) << "\" id=\"" << id << "-t" << char('0' + c)
          << "\" checked>";
    }
    Out << '\n';
    Drawing(area, id, false);
    Out << "<p class=\"legend\">Cables:";
    // Must skip the same colours as the loop for the boxes, because a label refers to its box by
    // id: colour 2 of "p-va" needs the box "p-va-t2". A colour the patch hides gets the class
    // "off" and a remark, though its box starts ticked.
    for (int c = 0; c < 8; ++c) {
      if (counts[c] == 0) continue;
      Out << " <label for=\"" << id << "-t" << char('0' + c) << "\" class=\"l" << char('0' + c)
          << (shown[c] ? "\">" : " off\">") << kCableColourNames[c] << " ";
      Out.Int(counts[c]) << (shown[c] ? "</label>" : ", hidden in the patch</label>");
    }
    if (area.Cables.empty()) Out << " none";
    if (area.LooseCables > 0) {
      Out << " <span class=\"loose\">(";
      Out.Int(area.LooseCables) << " with an end at no module, not drawn)</span>";
    }
    Out << "</p>\n";
    StubList(area);
    SamePlaceList(area);
    Out << "</section>\n";
  }

  // The cables drawn to a stub, each with both its ends.
  void StubList(const TAreaGeometry& area) {
    bool any = false;
    for (const TCablePath& cable : area.Cables) {
      // A negative stub number means that this end sits at a listed connector. One end with a stub
      // is enough to list the cable.
      if (cable.FromStub < 0 && cable.ToStub < 0) continue;
      if (!any) Out << "<div class=\"marks\"><p>Cables at a connector the module knowledge does not list, drawn to a "
                       "marked stub at the module's edge:</p><ul>\n";
      any = true;
      Out << "<li>" << kCableColourNames[cable.Color & 7] << (cable.InIn ? " in-in" : "") << " cable from ";
      // FromBox and ToBox are positions in area.Modules, not module numbers. The first end is an
      // output unless the cable runs from input to input; the second is an input in both cases.
      CableEnd(area.Modules[static_cast<size_t>(cable.FromBox)], cable.Cable->ConnectorFrom, !cable.InIn, cable.FromStub);
      Out << " to ";
      CableEnd(area.Modules[static_cast<size_t>(cable.ToBox)], cable.Cable->ConnectorTo, false, cable.ToStub);
      Out << "</li>\n";
    }
    if (any) Out << "</ul></div>\n";
  }

  // The module and its connector: by name where the knowledge lists it, else by number.
  void CableEnd(const TModuleBox& box, int connector, bool output, int stub) {
    ModuleNamed(box);
    if (stub >= 0) {
      Out << (output ? ", output connector " : ", input connector ");
      Out.Int(connector) << " <span class=\"stopped\">(not listed)</span>";
    } else {
      Out << ", ";
      // The connector number is used as an index without a check. It relies on the geometry giving
      // a stub to each connector outside the list.
      Out.Text((output ? box.Outputs : box.Inputs)[static_cast<size_t>(connector)].Name);
    }
  }

  void ModuleNamed(const TModuleBox& box) {
    Out << "module ";
    Out.Int(box.Index) << " <b>";
    Out.Text(box.Name) << "</b> (";
    Out.Text(TypeLabel(box)) << ')';
  }

  // The modules stored where another one is, which the drawing moves a little.
  void SamePlaceList(const TAreaGeometry& area) {
    bool any = false;
    for (const TModuleBox& box : area.Modules) {
      // Negative means that the module has its place to itself. Otherwise it is a position in
      // area.Modules, used below to name the other module.
      if (box.SamePlaceAs < 0) continue;
      if (!any) Out << "<div class=\"marks\"><p>Modules stored at the same place as another, drawn a little to the "
                       "right and below it:</p><ul>\n";
      any = true;
      Out << "<li>";
      ModuleNamed(box);
      Out << " at column ";
      Out.Int(box.Column) << ", row ";
      Out.Int(box.Row) << ", where ";
      ModuleNamed(area.Modules[static_cast<size_t>(box.SamePlaceAs)]);
      Out << " is</li>\n";
    }
    if (any) Out << "</ul></div>\n";
  }

  void Drawing(const TAreaGeometry& area, const std::string& id, bool standalone) {
    // The drawing object lives for this one call. It reads FControls through the pointer, so the
    // controls must already be those of the patch being written.
    TSheetDrawing(Out, Texts, PanelMarkup, &FControls).Write(area, id, standalone);
  }

  void Tables(const TAreaGeometry& area, const TPatch& patch, const std::string& prefix, const std::string& caption) {
    if (area.Modules.empty()) return;
    const TPatchArea chunks = patch.Area(area.Location);
    const TPatchDescription* description = patch.PatchDescription();
    // With no description -1 is compared with the variation numbers. Where no record matches, the
    // active column shows dashes.
    int active = description != nullptr ? description->ActiveVariation : -1;
    std::string id = AreaId(area, prefix);
    Out << "<section class=\"tables\">\n<h2>" << caption << AreaName(area.Location) << " parameters</h2>\n";
    for (const TModuleBox& box : area.Modules) ModuleTable(area, box, chunks.SetOf(box.Index), active, id);
    Out << "</section>\n";
  }

  void ModuleTable(const TAreaGeometry& area, const TModuleBox& box, const TParamSet* set, int active,
                   const std::string& id) {
    // A module without parameters and modes still gets its block and heading, because the drawing
    // links to the block's id.
    bool empty = (set == nullptr || set->ParameterCount == 0) && box.Module->GetModeValueCount() == 0;
    Out << (empty ? "<div class=\"module-table none\" id=\"" : "<div class=\"module-table\" id=\"") << id << "-m";
    Out.Int(box.Index) << "\"><h3><a href=\"#" << id << "\" title=\"back to the drawing\">\xE2\x86\x91</a> ";
    Out.Text(box.Name) << " <span class=\"short\">";
    Out.Text(box.ShortName) << "</span> <span class=\"place\">module ";
    Out.Int(box.Index) << ", column ";
    Out.Int(box.Column) << ", row ";
    Out.Int(box.Row) << (empty ? ", no parameters" : "") << "</span></h3>\n";
    if (set != nullptr) ParamTable(area.Location, box, *set, active);
    if (box.Module->GetModeValueCount() > 0) ModeTable(*box.Module);
    Out << "</div>\n";
  }

  void ParamTable(int location, const TModuleBox& box, const TParamSet& set, int active) {
    const TModule& module = *box.Module;
    const TModuleKnowledge& knowledge = module.Knowledge();
    std::vector<const TParams*> variations;
    const TParams* activeRecord = nullptr;
    int count = 0;
    for (int v = 0; v < set.GetVariationCount(); ++v) {
      const TParams* record = set.GetVariation(v);
      if (record == nullptr) continue;
      variations.push_back(record);
      // The longest record sets the number of rows. With records of 10 and 12 values there are 12
      // rows, and the shorter record shows a dash in the last two.
      count = std::max(count, record->GetValueCount());
      // Should two records carry the active number, the first one fills the active column. Both
      // still get a column of their own.
      if (record->Variation == active && activeRecord == nullptr) activeRecord = record;
    }
    if (count == 0) return;
    Out << "<table class=\"params\"><thead><tr><th>Parameter</th><th class=\"active\">active</th>";
    for (const TParams* record : variations) {
      Out << "<th>";
      // The name is looked up by the low four bits, so a stored 0x12 is named as 2, while the test
      // for the active record compares the whole number.
      Named(Out, record->Variation & 0x0F, FindVariationName);
      Out << "</th>";
    }
    Out << "</tr></thead>\n<tbody>\n";
    std::span<const uint8_t> modes = module.ModeValues();
    for (int i = 0; i < count; ++i) {
      const TDisplayRow* row = FindDisplayRow(Texts, module, TValueKind::Param, i);
      // Row leaves the heading cell open on purpose: the name, the user's labels and the
      // assignment marks all go into it before it is closed below.
      Row(row);
      ListedName(knowledge.Params, i, "parameter ");
      TParamRef ref{static_cast<uint8_t>(location), static_cast<uint8_t>(box.Index), static_cast<uint8_t>(i)};
      UserLabels(ref);
      TControlsSection(Out).Marks(FControls, ref);
      Out << "</th>";
      Value(activeRecord, i, row, modes, true);
      for (const TParams* record : variations) Value(record, i, row, modes, false);
      Out << "</tr>\n";
    }
    Out << "</tbody></table>\n";
  }

  // One value column is enough, since the mode values are read from the module itself and not from
  // a variation's record.
  void ModeTable(const TModule& module) {
    const TModuleKnowledge& knowledge = module.Knowledge();
    Out << "<table class=\"modes\"><thead><tr><th>Mode</th><th>value</th></tr></thead>\n<tbody>\n";
    // A mode's text reads the other modes only.
    TValueContext context{{}, module.ModeValues()};
    for (int i = 0; i < module.GetModeValueCount(); ++i) {
      const TDisplayRow* row = FindDisplayRow(Texts, module, TValueKind::Mode, i);
      Row(row);
      ListedName(knowledge.Modes, i, "mode ");
      Out << "</th>";
      Cell(module.GetModeValue(i), row, context, false);
      Out << "</tr>\n";
    }
    Out << "</tbody></table>\n";
  }

  // The user's own names of the parameter's positions, channels or buttons, beside the knowledge's.
  void UserLabels(const TParamRef& ref) {
    const std::vector<std::string>* labels = FControls.LabelsOf(ref);
    if (labels == nullptr) return;
    Out << " <span class=\"user\">";
    for (size_t l = 0; l < labels->size(); ++l) {
      if (l > 0) Out << " \xC2\xB7 ";
      Out.Text((*labels)[l]);
    }
    Out << "</span>";
  }

  void ListedName(const TStringArray& names, int i, const char* fallback) {
    // Beyond the list the number counts from 1: index 4 without a name reads "parameter 5".
    if (static_cast<size_t>(i) < names.size())
      Out.Text(names[i]);
    else
      (Out << fallback).Int(i + 1);
  }

  void Value(const TParams* record, int i, const TDisplayRow* row, std::span<const uint8_t> modes, bool active) {
    if (record == nullptr || i >= record->GetValueCount()) {
      Out << (active ? "<td class=\"active\">\xE2\x80\x93</td>" : "<td>\xE2\x80\x93</td>");
      return;
    }
    // The text may depend on other values, so the context holds the parameters of this same
    // record, not those of the active variation.
    Cell(record->GetValue(i), row, {record->Values(), modes}, active);
  }

  // A row of a parameter or a mode: its value type and range on hover, then its name.
  void Row(const TDisplayRow* row) {
    Out << "<tr";
    if (row != nullptr) {
      Out << " title=\"";
      // A type of "-" is left out, so a row of 0 to 127 then shows just "0 .. 127" on hover.
      if (row->Type != "-") Out.Text(row->Type) << ' ';
      Out.Int(row->Low) << " .. ";
      Out.Int(row->High) << '"';
    }
    Out << "><th>";
  }

  // The value as the instrument shows it, its stored number small beside it where that differs.
  void Cell(int value, const TDisplayRow* row, const TValueContext& context, bool active) {
    Out << (active ? "<td class=\"active\">" : "<td>");
    // The text is HTML already and is appended as it is; passing it through Text would encode it
    // twice.
    std::string_view text = Texts.Text(row, value, context);
    Out << text;
    if (value < 0 || value >= static_cast<int>(kNumberMarks.size())) {
      if (text != std::to_string(value)) (Out << "<i>").Int(value) << "</i>";
      Out << "</td>";
      return;
    }
    // The mark for 64 has 14 characters: 3 of opening tag, 2 digits, 9 of closing tags. Taking 12
    // off leaves 2, so the part from position 3 is "64". If the text equals that, the number would
    // say nothing new and only the cell's end is written.
    std::string_view mark = kNumberMarks[static_cast<size_t>(value)];
    // The mark's number lies between "<i>" and "</i></td>".
    Out << (text == mark.substr(3, mark.size() - 12) ? std::string_view("</td>") : mark);
  }

  static std::string AreaId(const TAreaGeometry& area, const std::string& prefix) {
    return prefix + (area.Location == 1 ? "-va" : "-fx");
  }

  THtmlOut Out;
  TDisplayTexts& Texts;
  TPanelMarkup& PanelMarkup;
  const TDrawingKnowledge& DrawingKnowledge;
  // True while an entry of the summary list waits for its closing tag.
  bool FTermsOpen = false;
  // Of the file, for each patch's header; empty for a file whose CRC is right.
  std::string FCrcNote;
  // Of the patch or slot being written.
  TPatchControls FControls;
};

}  // namespace

// The function handed to FTexts encodes a text just as Text does. That is why the tables and
// displays can append the texts they get from it directly.
TPatchSheet::TPatchSheet(const TDisplayRules* rules, const TPanelTable* panels)
    : FTexts(rules, [](std::string_view text, std::string& out) { THtmlOut(out).Text(text); }), FPanels(panels) {}

void TPatchSheet::WritePage(const TDecodedFile& file, std::string_view title, std::string& out) {
  TDrawingKnowledge drawing = Drawing();
  // Panel definitions belong to one document, so the set of those written is emptied for each
  // page; otherwise modules would refer to definitions that stand in an earlier one. The finished
  // markup itself is kept. Within a page the set is shared by the areas and slots, so a panel is
  // defined once.
  FPanelMarkup.Defined.clear();
  TPageWriter(out, FTexts, FPanelMarkup, drawing).Page(file, title);
}

// The id can be empty because a standalone drawing writes no links to tables, the one use of it.
void TPatchSheet::WriteSvg(const TAreaGeometry& area, std::string& out, const TPatchControls* controls) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  THtmlOut html(out);
  FPanelMarkup.Defined.clear();
  TSheetDrawing(html, FTexts, FPanelMarkup, controls).Write(area, {}, true);
}

}  // namespace ps
