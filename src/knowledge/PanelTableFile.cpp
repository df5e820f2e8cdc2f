// The panel table file: one item a line (a carriage return before the line feed is dropped);
// '#' lines and empty lines are comments. The settings module-width and row-height come first,
// then one block a module type, from its 'module' line to 'end', with the items of its panel
// between.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Format.h"
#include "common/TextFile.h"
#include "knowledge/PanelLineFields.h"
#include "knowledge/PanelTable.h"

namespace ps {
namespace {

// These tables pair the file's keywords with their values for ReadChoice, which compares exactly,
// so "Red" is not accepted for "red". A new enum value can be read from the file only once it has
// a row here.
constexpr TPanelName<TPanelColour> kColours[] = {{"red", TPanelColour::Red},
                                                 {"blue", TPanelColour::Blue},
                                                 {"yellow", TPanelColour::Yellow},
                                                 {"blue_red", TPanelColour::BlueRed},
                                                 {"yellow_orange", TPanelColour::YellowOrange}};
constexpr TPanelName<TPanelKnobSize> kKnobSizes[] = {{"small", TPanelKnobSize::Small},
                                                     {"medium", TPanelKnobSize::Medium},
                                                     {"big", TPanelKnobSize::Big},
                                                     {"reset", TPanelKnobSize::Reset},
                                                     {"resetmedium", TPanelKnobSize::ResetMedium}};
constexpr TPanelName<TPanelSliderSize> kSliderSizes[] = {{"normal", TPanelSliderSize::Normal},
                                                         {"seq", TPanelSliderSize::Seq}};
constexpr TPanelName<TPanelButtonStyle> kButtonStyles[] = {
    {"radio", TPanelButtonStyle::Radio},   {"text", TPanelButtonStyle::Text},
    {"push", TPanelButtonStyle::Push},     {"flat", TPanelButtonStyle::Flat},
    {"incdec", TPanelButtonStyle::IncDec}, {"levelshift", TPanelButtonStyle::LevelShift}};
constexpr TPanelName<TPanelLedStyle> kLedStyles[] = {
    {"green", TPanelLedStyle::Green}, {"seq", TPanelLedStyle::Seq}, {"vu", TPanelLedStyle::Vu}};
constexpr TPanelName<TPanelLineDirection> kLineDirections[] = {{"h", TPanelLineDirection::Horizontal},
                                                               {"v", TPanelLineDirection::Vertical}};
constexpr TPanelName<TPanelLineWeight> kLineWeights[] = {{"thin", TPanelLineWeight::Thin},
                                                         {"thick", TPanelLineWeight::Thick}};
constexpr TPanelName<TPanelOtherKind> kOtherKinds[] = {
    {"bitmap", TPanelOtherKind::Bitmap}, {"frame", TPanelOtherKind::Frame}, {"trig1", TPanelOtherKind::Trig1},
    {"trig2", TPanelOtherKind::Trig2},   {"box", TPanelOtherKind::Box},     {"amplifier", TPanelOtherKind::Amplifier}};

// Every item starts with its place.
template <typename TItem>
TItem ReadPlace(TPanelLineFields& fields) {
  // Fields the item's line does not give keep the defaults of its struct. The reads are separate
  // statements because each one advances the same position, so x must be finished before y.
  TItem item;
  item.X = fields.ReadInteger("x");
  item.Y = fields.ReadInteger("y");
  return item;
}

// Serves both the "in" and the "out" item. The direction comes from the keyword, which has been
// read already, so the fields left are x, y, index and colour.
void ReadConnector(TPanelLineFields& fields, TPanel& panel, bool isInput) {
  auto connector = ReadPlace<TPanelConnector>(fields);
  connector.IsInput = isInput;
  connector.Index = fields.ReadInteger("index");
  connector.Colour = fields.ReadChoice(kColours, "colour");
  panel.Connectors.push_back(connector);
}

// Starts a control of any kind. The readers below then fill in what their kind gives, in the order
// the fields stand in the file, so reordering their statements changes the file format.
TPanelControl ReadControlPlace(TPanelLineFields& fields, TPanelControlKind kind) {
  auto control = ReadPlace<TPanelControl>(fields);
  control.Kind = kind;
  return control;
}

void ReadKnob(TPanelLineFields& fields, TPanel& panel) {
  TPanelControl knob = ReadControlPlace(fields, TPanelControlKind::Knob);
  knob.KnobSize = fields.ReadChoice(kKnobSizes, "knob size");
  knob.Ref = fields.ReadRef();
  panel.Controls.push_back(std::move(knob));
}

void ReadSlider(TPanelLineFields& fields, TPanel& panel) {
  TPanelControl slider = ReadControlPlace(fields, TPanelControlKind::Slider);
  slider.SliderSize = fields.ReadChoice(kSliderSizes, "slider size");
  slider.Ref = fields.ReadRef();
  panel.Controls.push_back(std::move(slider));
}

// Splits at each bar and keeps empty parts, so the position of a text still tells which button or
// value it belongs to: "A||B" gives "A", "" and "B". Empty input gives no texts at all, not one
// empty text.
std::vector<std::string> SplitTexts(std::string_view rest) {
  std::vector<std::string> texts;
  if (rest.empty()) return texts;
  for (size_t start = 0;;) {
    size_t bar = rest.find('|', start);
    // Without a further bar, bar is npos and the count is huge; substr cuts it off at the end of
    // the text.
    texts.emplace_back(rest.substr(start, bar - start));
    if (bar == std::string_view::npos) return texts;
    start = bar + 1;
  }
}

void ReadButton(TPanelLineFields& fields, TPanel& panel) {
  TPanelControl button = ReadControlPlace(fields, TPanelControlKind::Button);
  button.ButtonStyle = fields.ReadChoice(kButtonStyles, "button style");
  button.Ref = fields.ReadRef();
  button.Count = fields.ReadInteger("count");
  button.Columns = fields.ReadInteger("cols");
  button.Width = fields.ReadInteger("width");
  // The texts may contain blanks, so they take the whole rest of the line and have to be its last
  // field. A line that stops after the width gives a button without texts.
  button.Texts = SplitTexts(fields.ReadRest());
  panel.Controls.push_back(std::move(button));
}

// Here the size stands before the reference, while a button's width comes after it.
void ReadSelector(TPanelLineFields& fields, TPanel& panel) {
  TPanelControl selector = ReadControlPlace(fields, TPanelControlKind::Selector);
  selector.Width = fields.ReadInteger("w");
  selector.Height = fields.ReadInteger("h");
  selector.Ref = fields.ReadRef();
  selector.Count = fields.ReadInteger("count");
  panel.Controls.push_back(std::move(selector));
}

void ReadField(TPanelLineFields& fields, TPanel& panel) {
  TPanelControl field = ReadControlPlace(fields, TPanelControlKind::Field);
  field.Width = fields.ReadInteger("width");
  field.Ref = fields.ReadRef();
  // The list cannot be left out: a field that depends on nothing else is written with '-'.
  field.Dependencies = fields.ReadRefList();
  panel.Controls.push_back(std::move(field));
}

void ReadLabel(TPanelLineFields& fields, TPanel& panel) {
  auto label = ReadPlace<TPanelLabel>(fields);
  // Takes the rest of the line so that the text may contain blanks. ReadRest also sets the field
  // start, so the error below points to where the text should have begun.
  label.Text = fields.ReadRest();
  if (label.Text.empty()) fields.Error("Text expected");
  panel.Labels.push_back(std::move(label));
}

void ReadLed(TPanelLineFields& fields, TPanel& panel) {
  auto led = ReadPlace<TPanelLed>(fields);
  led.Style = fields.ReadChoice(kLedStyles, "led style");
  led.Group = fields.ReadInteger("group");
  led.Index = fields.ReadInteger("index");
  panel.Leds.push_back(led);
}

void ReadLine(TPanelLineFields& fields, TPanel& panel) {
  auto line = ReadPlace<TPanelLine>(fields);
  line.Length = fields.ReadInteger("length");
  line.Direction = fields.ReadChoice(kLineDirections, "line direction");
  line.Weight = fields.ReadChoice(kLineWeights, "line weight");
  panel.Lines.push_back(line);
}

void ReadGraph(TPanelLineFields& fields, TPanel& panel) {
  auto graph = ReadPlace<TPanelGraph>(fields);
  graph.Width = fields.ReadInteger("w");
  graph.Height = fields.ReadInteger("h");
  panel.Graphs.push_back(graph);
}

void ReadOther(TPanelLineFields& fields, TPanel& panel) {
  auto other = ReadPlace<TPanelOther>(fields);
  other.Width = fields.ReadInteger("w");
  other.Height = fields.ReadInteger("h");
  other.What = fields.ReadChoice(kOtherKinds, "other item");
  panel.Others.push_back(other);
}

// Links an item's keyword to the function that reads the fields after it and appends the result to
// the panel.
struct TItemReader {
  std::string_view Kind;
  void (*Read)(TPanelLineFields& fields, TPanel& panel);
};

// A new kind of item needs a reader function and a row here; ReadLine passes every word it does
// not handle itself on to this table. The two lambdas capture nothing, so they convert to the
// plain function pointer that Read holds.
constexpr TItemReader kItemReaders[] = {
    {"in", [](TPanelLineFields& fields, TPanel& panel) { ReadConnector(fields, panel, true); }},
    {"out", [](TPanelLineFields& fields, TPanel& panel) { ReadConnector(fields, panel, false); }},
    {"knob", ReadKnob},
    {"slider", ReadSlider},
    {"button", ReadButton},
    {"selector", ReadSelector},
    {"field", ReadField},
    {"label", ReadLabel},
    {"led", ReadLed},
    {"line", ReadLine},
    {"graph", ReadGraph},
    {"other", ReadOther},
};

// Returns null for an unknown keyword and leaves the error to the caller, which has the position
// to report.
const TItemReader* FindItemReader(std::string_view kind) {
  for (const TItemReader& reader : kItemReaders)
    if (reader.Kind == kind) return &reader;
  return nullptr;
}

// Reads the lines into the table; the block being read stays open until its 'end'.
class TPanelFileReader {
public:
  // Keeps references to both arguments, so the table and the file name must outlive the reader.
  TPanelFileReader(TPanelTable& table, const std::string& fileName) : FTable(table), FFileName(fileName) {}

  // Takes one line off the front of the text per turn. A last line without a line feed is still
  // read, and a line feed at the very end does not produce an extra empty line.
  void Read(std::string_view text) {
    while (!text.empty()) {
      size_t lineEnd = std::min(text.find('\n'), text.size());
      // Counted before the line is read and for comments and empty lines too, so the numbers in
      // errors match the file, starting at 1.
      ++FLine;
      ReadLine(WithoutCarriageReturn(text.substr(0, lineEnd)));
      text.remove_prefix(std::min(lineEnd + 1, text.size()));
    }
    ++FLine;
    if (FOpen) EndExpected(TPanelLineFields("", FLine, FFileName));
  }

private:
  static std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  void ReadLine(std::string_view text) {
    // Only a '#' in the first column makes a comment. A line that starts with a blank goes on to
    // ReadWord and fails there with "Item expected".
    if (text.empty() || text[0] == '#') return;
    TPanelLineFields fields(text, FLine, FFileName);
    std::string_view kind = fields.ReadWord("Item");
    if (kind == "module")
      StartPanel(fields);
    else if (kind == "end")
      EndPanel(fields);
    else if (kind == "module-width")
      FTable.ModuleWidth = ReadSetting(fields, kind, FTable.ModuleWidth);
    else if (kind == "row-height")
      FTable.RowHeight = ReadSetting(fields, kind, FTable.RowHeight);
    else
      ReadItem(fields, kind);
    // Checked once here for all kinds, so no reader has to reject surplus fields itself.
    fields.ReadEnd();
  }

  int32_t ReadSetting(TPanelLineFields& fields, std::string_view kind, int32_t value) {
    if (value != 0) fields.Error(Format("'%s' given twice", kind));
    if (FSeenModule) fields.Error(Format("'%s' expected before the first module", kind));
    value = fields.ReadInteger(kind);
    // Zero stands for a setting not given yet, and the row height is later used as a divisor, so a
    // zero from the file is refused.
    if (value == 0) fields.Error(Format("Integer above 0 expected (%s)", kind));
    return value;
  }

  void StartPanel(TPanelLineFields& fields) {
    // Blocks do not nest. Only the keyword has been read at this point, so the error points at the
    // 'module' that came too early.
    if (FOpen) EndExpected(fields);
    // The checks below compare with the width and divide by the row height, so both must be known
    // by now.
    if (FTable.ModuleWidth == 0 || FTable.RowHeight == 0)
      fields.Error("'module-width' and 'row-height' expected before the first module");
    FSeenModule = true;
    TPanel panel;
    panel.ModuleType = ReadModuleType(fields);
    panel.ShortName = fields.ReadWord("Short name");
    panel.Width = fields.ReadInteger("width");
    if (panel.Width != FTable.ModuleWidth) fields.Error(Format("Width %d expected (module-width)", FTable.ModuleWidth));
    panel.Height = fields.ReadInteger("height");
    // With a row height of 15, a height of 30 passes and gives 2 rows, while 40 leaves a remainder
    // of 10 and fails. Zero would pass the remainder test, hence its own check.
    if (panel.Height == 0 || panel.Height % FTable.RowHeight != 0)
      fields.Error(Format("Height in whole rows of %d expected", FTable.RowHeight));
    panel.Rows = panel.Height / FTable.RowHeight;
    // The block opens only after its whole header has passed the checks.
    FOpen = std::move(panel);
    FOpenLine = FLine;
  }

  int32_t ReadModuleType(TPanelLineFields& fields) {
    int32_t type = fields.ReadInteger("module type");
    // No lower bound is needed, since ReadInteger accepts no sign. This check has to come before
    // the type is used as an index below.
    if (type > TPanelTable::kMaxModuleType)
      fields.Error(Format("Module type 0 to %d expected", TPanelTable::kMaxModuleType));
    if (FFirstLines[type] != 0)
      fields.Error(Format("Module type %d given twice, first at line %d", type, FFirstLines[type]));
    // Line numbers start at 1, so 0 is free to mean a type not seen yet. Because repeats are
    // caught here, they are reported with both lines instead of reaching the assertion in
    // AddPanel.
    FFirstLines[type] = FLine;
    return type;
  }

  void EndPanel(TPanelLineFields& fields) {
    if (!FOpen) fields.Error("'end' without 'module'");
    FTable.AddPanel(std::move(*FOpen));
    // Moving the panel out leaves the optional filled, so without the reset the next 'module'
    // would be taken for one inside an open block.
    FOpen.reset();
  }

  void ReadItem(TPanelLineFields& fields, std::string_view kind) {
    const TItemReader* reader = FindItemReader(kind);
    // Tested before the open block, so a misspelt keyword is reported as unknown wherever it
    // stands.
    if (!reader) fields.Error(Format("Unknown item '%s'", kind));
    if (!FOpen) fields.Error(Format("'%s' outside a module block", kind));
    reader->Read(fields, *FOpen);
  }

  // The position comes from the fields passed in, where the 'end' was missed, while the message
  // names the line on which the block began.
  [[noreturn]] void EndExpected(const TPanelLineFields& fields) const {
    fields.Error(Format("'end' expected for the module of line %d", FOpenLine));
  }

  TPanelTable& FTable;
  const std::string& FFileName;
  int32_t FLine = 0;
  bool FSeenModule = false;
  // Holds a value exactly while a block is open; the panel enters the table only at its 'end'.
  std::optional<TPanel> FOpen;
  int32_t FOpenLine = 0;
  // The line of each type's 'module', 0 for a type not seen yet.
  std::array<int32_t, TPanelTable::kMaxModuleType + 1> FFirstLines{};
};

}  // namespace

TPanelTable::TPanelTable(const std::string& fileName) {
  // Read works on views of the text, which lives until the end of this statement. The panels hold
  // their names and texts as strings of their own, so nothing in the table refers to it
  // afterwards.
  TPanelFileReader(*this, fileName).Read(ReadTextFile(fileName));
}

}  // namespace ps
