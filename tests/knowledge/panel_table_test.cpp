/*
 * Checks the panel table from two sides. The shipped file is read into a table, each panel is
 * written back as text, and the result is compared with the lines of the file itself, so a dropped
 * or misread field shows up as a differing line. Small texts written to a temporary folder then
 * pin down what the reader accepts and the exact position and wording of each error. The remaining
 * tests cover look-ups, adding panels directly and a file that does not exist.
 */
#include "knowledge/PanelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "common/Errors.h"
#include "common/Format.h"
#include "common/TextFile.h"
#include "knowledge/KnowledgeErrors.h"
#include "knowledge/KnowledgeFixtures.h"

namespace ps {
namespace {

using namespace fixtures;

// The names of the file, by enum value, written out here apart from the reader's own tables.
constexpr const char* kColourNames[] = {"red", "blue", "yellow", "blue_red", "yellow_orange"};
constexpr const char* kKnobSizeNames[] = {"small", "medium", "big", "reset", "resetmedium"};
constexpr const char* kSliderSizeNames[] = {"normal", "seq"};
constexpr const char* kButtonStyleNames[] = {"radio", "text", "push", "flat", "incdec", "levelshift"};
constexpr const char* kLedStyleNames[] = {"green", "seq", "vu"};
constexpr const char* kDirectionNames[] = {"h", "v"};
constexpr const char* kWeightNames[] = {"thin", "thick"};
constexpr const char* kOtherNames[] = {"bitmap", "frame", "trig1", "trig2", "box", "amplifier"};

// The array is taken by reference so that tables of different lengths all fit; N only serves that
// deduction. The value must be below N, as it is used directly as the index: for kWeightNames,
// value 1 gives "thick".
template <typename TEnum, size_t N>
const char* NameOf(const char* const (&names)[N], TEnum value) {
  return names[static_cast<size_t>(value)];
}

// Parameter 4 becomes "p4" and mode 0 becomes "m0", the form in which the file writes references.
std::string RefText(const TPanelRef& ref) {
  return (ref.Kind == TPanelRefKind::Param ? "p" : "m") + std::to_string(ref.Index);
}

// An empty list is written as "-", because the file needs a word in that place. Parameters 0, 1
// and 4 give "p0,p1,p4".
std::string RefListText(const std::vector<TPanelRef>& refs) {
  if (refs.empty()) return "-";
  std::string text;
  for (const TPanelRef& ref : refs) text += (text.empty() ? "" : ",") + RefText(ref);
  return text;
}

// The kind decides which fields of the control are written. Their order and the single spaces
// between them must match the file exactly, because the result is compared as a whole line.
std::string ControlLine(const TPanelControl& c) {
  switch (c.Kind) {
    case TPanelControlKind::Knob:
      return Format("knob %d %d %s %s", c.X, c.Y, NameOf(kKnobSizeNames, c.KnobSize), RefText(c.Ref));
    case TPanelControlKind::Slider:
      return Format("slider %d %d %s %s", c.X, c.Y, NameOf(kSliderSizeNames, c.SliderSize), RefText(c.Ref));
    case TPanelControlKind::Button: {
      std::string texts;
      // The space before the first text is part of the string, so a button without texts ends
      // right after its width with no trailing space. "FM Lin" and "FM Trk" give " FM Lin|FM Trk".
      // An empty first text still leaves the space behind, so the next one gets its "|".
      for (const std::string& text : c.Texts) texts += (texts.empty() ? " " : "|") + text;
      return Format("button %d %d %s %s %d %d %d%s", c.X, c.Y, NameOf(kButtonStyleNames, c.ButtonStyle),
                    RefText(c.Ref), c.Count, c.Columns, c.Width, texts);
    }
    case TPanelControlKind::Selector:
      return Format("selector %d %d %d %d %s %d", c.X, c.Y, c.Width, c.Height, RefText(c.Ref), c.Count);
    case TPanelControlKind::Field:
      return Format("field %d %d %d %s %s", c.X, c.Y, c.Width, RefText(c.Ref), RefListText(c.Dependencies));
  }
  // Reached only by a kind without a case above; "?" matches no item of the file, so the
  // comparison fails visibly.
  return "?";
}

// Every item of the panel written back as the file writes it, sorted.
std::vector<std::string> ItemLines(const TPanel& panel) {
  std::vector<std::string> lines;
  for (const auto& c : panel.Connectors)
    lines.push_back(
        Format("%s %d %d %d %s", c.IsInput ? "in" : "out", c.X, c.Y, c.Index, NameOf(kColourNames, c.Colour)));
  for (const auto& c : panel.Controls) lines.push_back(ControlLine(c));
  for (const auto& l : panel.Labels) lines.push_back(Format("label %d %d %s", l.X, l.Y, l.Text));
  for (const auto& l : panel.Leds)
    lines.push_back(Format("led %d %d %s %d %d", l.X, l.Y, NameOf(kLedStyleNames, l.Style), l.Group, l.Index));
  for (const auto& l : panel.Lines)
    lines.push_back(Format("line %d %d %d %s %s", l.X, l.Y, l.Length, NameOf(kDirectionNames, l.Direction),
                           NameOf(kWeightNames, l.Weight)));
  for (const auto& g : panel.Graphs) lines.push_back(Format("graph %d %d %d %d", g.X, g.Y, g.Width, g.Height));
  for (const auto& o : panel.Others)
    lines.push_back(Format("other %d %d %d %d %s", o.X, o.Y, o.Width, o.Height, NameOf(kOtherNames, o.What)));
  // The panel keeps one list per sort of item, which loses how the file mixes them. Sorting here
  // and in FileBlocks makes the two sides comparable, and a repeated item still counts, as it
  // stays in the list twice.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The 'module' line of each block, with the item lines of the block sorted, as the file holds them.
std::map<std::string, std::vector<std::string>> FileBlocks(const std::string& text) {
  std::map<std::string, std::vector<std::string>> blocks;
  std::istringstream stream(text);
  // Null outside a block, which is how settings and other lines between blocks are passed over.
  // Pointing into the map is sound because inserting into a std::map does not move the values
  // already there.
  std::vector<std::string>* block = nullptr;
  for (std::string line; std::getline(stream, line);) {
    if (line.starts_with("module ")) {
      // The whole line is the key, so the type, name, width and height are compared as well when
      // the test looks its rebuilt header up.
      block = &blocks[line];
    } else if (line == "end") {
      // Needs an open block. The caller reads the same file into a TPanelTable first, and that
      // reader rejects an 'end' without 'module'.
      std::sort(block->begin(), block->end());
      block = nullptr;
    } else if (block && !line.empty() && line[0] != '#') {
      // Comments and empty lines are left out, as the table does not keep them.
      block->push_back(line);
    }
  }
  return blocks;
}

TEST(PanelTable, ShippedFileKeepsEveryItem) {
  const std::string fileName = ShippedInfoFile("panel_table.txt");
  TPanelTable table(fileName);
  EXPECT_EQ(table.GetCount(), 170);
  EXPECT_EQ(table.ModuleWidth, 255);
  EXPECT_EQ(table.RowHeight, 15);

  auto blocks = FileBlocks(ReadTextFile(fileName));
  // With as many blocks as panels and every panel finding a block of its own below, no block of
  // the file can be left over.
  ASSERT_EQ(blocks.size(), 170u);
  for (const TPanel& panel : table.GetPanels()) {
    // Compares addresses: the look-up must return the table's own panel and not a copy or another
    // entry.
    EXPECT_EQ(table.FindByModuleType(panel.ModuleType), &panel);
    // Rows is the height divided by the row height: the 5 rows of OscB at 15 each make 75.
    EXPECT_EQ(panel.Rows * table.RowHeight, panel.Height) << panel.ShortName;
    std::string header = Format("module %d %s %d %d", panel.ModuleType, panel.ShortName, panel.Width, panel.Height);
    // Checked before the next line because operator[] would quietly add an empty block for a
    // header that is absent.
    ASSERT_EQ(blocks.count(header), 1u) << header;
    EXPECT_EQ(ItemLines(panel), blocks[header]) << header;
  }
}

// Compares one panel with values written out by hand. The round trip above cannot notice a field
// that is misread and written back in the same mistaken way, whereas fixed numbers and enumerators
// can.
TEST(PanelTable, ShippedFileHoldsTheOscillatorPanel) {
  TPanelTable table(ShippedInfoFile("panel_table.txt"));
  const TPanel* osc = table.FindByModuleType(7);
  ASSERT_NE(osc, nullptr);
  EXPECT_EQ(osc->ShortName, "OscB");
  EXPECT_EQ(osc->Rows, 5);
  EXPECT_EQ(osc->Connectors.size(), 6u);
  EXPECT_EQ(osc->Controls.size(), 13u);
  EXPECT_EQ(osc->Labels.size(), 5u);
  EXPECT_EQ(osc->Lines.size(), 6u);
  EXPECT_EQ(osc->Others.size(), 1u);
  EXPECT_TRUE(osc->Leds.empty() && osc->Graphs.empty());

  const TPanelConnector& input = osc->Connectors[1];
  EXPECT_TRUE(input.IsInput);
  EXPECT_EQ(input.X, 4);
  EXPECT_EQ(input.Y, 43);
  EXPECT_EQ(input.Index, 0);
  EXPECT_EQ(input.Colour, TPanelColour::BlueRed);

  // Finds a control by kind and position, so these checks don't depend on the order of the
  // controls. It returns null when there is none.
  auto control = [&](TPanelControlKind kind, int x, int y) {
    auto found = std::find_if(osc->Controls.begin(), osc->Controls.end(),
                              [&](const TPanelControl& c) { return c.Kind == kind && c.X == x && c.Y == y; });
    return found == osc->Controls.end() ? nullptr : &*found;
  };
  const TPanelControl* field = control(TPanelControlKind::Field, 48, 15);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Width, 50);
  EXPECT_EQ(field->Ref, (TPanelRef{TPanelRefKind::Param, 0}));
  // The list includes p0, the field's own reference, so Dependencies is not merely the additional
  // ones.
  EXPECT_EQ(field->Dependencies, (std::vector<TPanelRef>{{TPanelRefKind::Param, 0}, {TPanelRefKind::Param, 1},
                                                         {TPanelRefKind::Param, 4}}));
  const TPanelControl* button = control(TPanelControlKind::Button, 114, 38);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->ButtonStyle, TPanelButtonStyle::Flat);
  EXPECT_EQ(button->Ref.Index, 10);
  EXPECT_EQ(button->Texts, (std::vector<std::string>{"FM Lin", "FM Trk"}));
  EXPECT_EQ(control(TPanelControlKind::Button, 165, 4)->Texts, std::vector<std::string>{});

  const TPanel* shape = table.FindByModuleType(8);
  ASSERT_NE(shape, nullptr);
  const TPanelControl& selector = shape->Controls[2];
  EXPECT_EQ(selector.Kind, TPanelControlKind::Selector);
  EXPECT_EQ(selector.Ref, (TPanelRef{TPanelRefKind::Mode, 0}));
  EXPECT_EQ(selector.Count, 8);

  // 0 and 2 are within the range of types but have no panel; -1, 256 and 100000 lie outside it.
  // Both cases must give null.
  for (int32_t type : {0, 2, -1, 256, 100000}) EXPECT_EQ(table.FindByModuleType(type), nullptr) << type;
}

// The panel types and short names, or the message of the failure.
std::string ReadSummary(const std::string& fileName) {
  // Only parser errors become text. Any other exception leaves the function and fails the test
  // that called it.
  try {
    TPanelTable table(fileName);
    std::string summary = std::to_string(table.GetCount()) + " panels";
    for (const TPanel& panel : table.GetPanels())
      summary += Format(" %d:%s:%d", panel.ModuleType, panel.ShortName, panel.Rows);
    return summary;
  } catch (const EKnParser& error) {
    return error.what();
  }
}

const std::string kSettings = "module-width 255\nrow-height 15\n";

// A file of one two-row module whose items start at line 4.
std::string OneModule(const std::string& items) { return kSettings + "module 7 OscB 255 30\n" + items + "end\n"; }

TEST(PanelTable, ReadsSmallFilesAndNamesTheFaultyField) {
  struct {
    std::string Text;
    std::string Expected;
  } rows[] = {
      {"", "0 panels"},
      {"# only comments\n\n" + kSettings, "0 panels"},
      {OneModule("in 4 17 2 red\nlabel 1 2 Two words\n") + "module 3 4-Out 255 45\r\nend\r\n",
       "2 panels 7:OscB:2 3:4-Out:3"},
      {kSettings + "module 7 OscB 255 30\nend", "1 panels 7:OscB:2"},
      {OneModule("knobs 1 2 small p0\n"), "[4,1] : Unknown item 'knobs'"},
      {OneModule(" in 4 17 2 red\n"), "[4,1] : Item expected"},
      {OneModule("knob 1 2 small\n"), "[4,15] : Reference pN or mN expected"},
      {OneModule("in 4 x7 0 red\n"), "[4,6] : Integer expected (y)"},
      {OneModule("in 4  17 0 red\n"), "[4,6] : Integer expected (y)"},
      {OneModule("in 4 -17 0 red\n"), "[4,6] : Integer expected (y)"},
      {OneModule("led 1 2 vu 0 99999999999\n"), "[4,14] : Integer expected (index)"},
      {OneModule("graph 1 2 3 4 5\n"), "[4,14] : End of line expected"},
      {OneModule("graph 1 2 3 4 \n"), "[4,14] : End of line expected"},
      {OneModule("label 1 2\n"), "[4,10] : Text expected"},
      {OneModule("in 1 2 0 purple\n"), "[4,10] : Unknown colour 'purple'"},
      {OneModule("out 1 2 0\n"), "[4,10] : Colour expected"},
      {OneModule("button 1 2 toggle p0 1 1 13 M\n"), "[4,12] : Unknown button style 'toggle'"},
      {OneModule("knob 1 2 huge p0\n"), "[4,10] : Unknown knob size 'huge'"},
      {OneModule("line 1 2 3 h medium\n"), "[4,14] : Unknown line weight 'medium'"},
      {OneModule("other 1 2 3 4 lamp\n"), "[4,15] : Unknown other item 'lamp'"},
      {OneModule("knob 1 2 small q3\n"), "[4,16] : Reference pN or mN expected"},
      {OneModule("slider 1 2 seq p\n"), "[4,16] : Reference pN or mN expected"},
      {OneModule("selector 1 2 3 4 m1x 8\n"), "[4,18] : Reference pN or mN expected"},
      {OneModule("field 1 2 30 p0 p0,x1\n"), "[4,20] : Reference pN or mN expected"},
      {OneModule("field 1 2 30 p0 p0,\n"), "[4,20] : Reference pN or mN expected"},
      {OneModule("field 1 2 30 p0\n"), "[4,16] : References ('-' for none) expected"},
      {OneModule("in 4 17 2 red\n") + "in 4 17 2 red\n", "[6,1] : 'in' outside a module block"},
      {kSettings + "module 7 OscB 255 30\nin 4 17 2 red\n", "[5,1] : 'end' expected for the module of line 3"},
      {kSettings + "module 7 OscB 255 30\nmodule 8 OscShpB 255 30\nend\n",
       "[4,1] : 'end' expected for the module of line 3"},
      {OneModule("") + "end\n", "[5,1] : 'end' without 'module'"},
      {OneModule("") + "module 7 OscA 255 30\nend\n", "[5,8] : Module type 7 given twice, first at line 3"},
      {OneModule("") + "module 256 Big 255 30\nend\n", "[5,8] : Module type 0 to 255 expected"},
      {OneModule("") + "module 9\nend\n", "[5,9] : Short name expected"},
      {kSettings + "module 7 OscB 250 30\nend\n", "[3,15] : Width 255 expected (module-width)"},
      {kSettings + "module 7 OscB 255 31\nend\n", "[3,19] : Height in whole rows of 15 expected"},
      {kSettings + "module 7 OscB 255 0\nend\n", "[3,19] : Height in whole rows of 15 expected"},
      {"row-height 15\nmodule 7 OscB 255 30\nend\n",
       "[2,1] : 'module-width' and 'row-height' expected before the first module"},
      {kSettings + "row-height 15\n", "[3,1] : 'row-height' given twice"},
      {"module-width 255\nrow-height 0\n", "[2,12] : Integer above 0 expected (row-height)"},
      {OneModule("") + "module-width 255\n", "[5,1] : 'module-width' given twice"},
      {"module-width 255\nmodule 7 OscB 255 30\n",
       "[2,1] : 'module-width' and 'row-height' expected before the first module"},
      {OneModule("end now\n"), "[4,4] : End of line expected"},
  };
  TTempDir folder;
  const std::string fileName = folder.File("panel_table.txt");
  for (const auto& row : rows) {
    // Each row overwrites the same file, so the file name in the expected messages stays the same.
    WriteText(fileName, row.Text);
    std::string expected = row.Expected;
    // Rows for failures hold only the position and the reason; the fixed wording and the file name
    // are added here. A successful summary starts with a count, so "[" tells the two apart.
    if (expected.starts_with("[")) expected = "Error at or near " + expected + " {file '" + fileName + "'}";
    EXPECT_EQ(ReadSummary(fileName), expected) << row.Text;
  }
}

TEST(PanelTable, AddPanelRefusesTypesOutsideAByteAndRepeatedTypes) {
  TPanelTable table;
  TPanel panel;
  // 255 is the highest type accepted. The same panel is then refused as a repeat, and 256 as out
  // of range.
  panel.ModuleType = 255;
  table.AddPanel(panel);
  EXPECT_EQ(table.FindByModuleType(255), &table.GetPanels()[0]);
  EXPECT_THROW(table.AddPanel(panel), EAssertionFailed);
  panel.ModuleType = 256;
  EXPECT_THROW(table.AddPanel(panel), EAssertionFailed);
  // The refused panels must leave nothing behind in the table.
  EXPECT_EQ(table.GetCount(), 1);
}

// A missing file must throw, unlike an empty one, which reads as a table of 0 panels.
TEST(PanelTable, MissingFileIsAnOpenError) {
  TTempDir folder;
  EXPECT_THROW(TPanelTable(folder.File("absent.txt")), EFOpenError);
}

}  // namespace
}  // namespace ps
