// The drawing on the scene, made from the same geometry as the patch sheet's with the shipped
// knowledge, display rules and panels: where its items stand, what its controls show, its hover
// texts against the sheet's, what it lists below itself, and how it is painted.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <filesystem>
#include <map>
#include <regex>

#include "app/KnowledgeFiles.h"
#include "app/MessageSink.h"
#include "format/Patch.h"
#include "report/controls/PatchControls.h"
#include "report/sheet/PatchSheet.h"
#include "report/sheet/SheetFixture.h"
#include "support/ControlsPatch.h"
#include "support/PatchRecords.h"
#include "window/ConnectorItems.h"
#include "window/ControlItems.h"
#include "window/DrawingMarks.h"
#include "window/DrawingStyle.h"
#include "window/HoverTexts.h"
#include "window/PatchScene.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

using namespace fixtures;

constexpr uint8_t kOsc = 1;      // OscB (7) at column 0, row 0
constexpr uint8_t kOut = 2;      // 2-Out (4) at column 1, row 0
constexpr uint8_t kDivider = 3;  // ClkDiv (69) at column 0, row 6, its mode 1
constexpr int kActive = 1;

// OscB's parameters differ between the active variation (the second) and the others: Pitch M (p3)
// 127 and 0, Wave (p8) Saw and DualSaw, On/OFF (p9) on and off; Tune Md (p4) is Factor in all.
Bytes ScenePatchFile() {
  std::vector<TModuleRecord> modules = {
      {7, kOsc, 0, 0, 0, 0, 0, {}}, {4, kOut, 1, 0, 3, 0, 0, {}}, {69, kDivider, 0, 6, 9, 0, 1, {1}}};
  std::vector<TCableRecord> cables = {
      {0, kOsc, 0, 1, kOut, 0},  // red: OscB Out -> 2-Out InL
      {1, kOut, 0, 0, kOut, 1},  // blue, in-in: 2-Out InL -> InR
  };
  std::vector<std::vector<uint8_t>> osc(9, std::vector<uint8_t>{64, 64, 1, 0, 2, 0, 0, 0, 4, 0, 0});
  osc[kActive] = {64, 64, 1, 127, 2, 0, 0, 0, 2, 1, 0};
  std::vector<std::vector<uint8_t>> out(9, std::vector<uint8_t>{0, 1, 0});
  std::vector<std::vector<uint8_t>> divider(9, std::vector<uint8_t>{3});
  return PatchFile("Version=Patch File Format 1\r\nType=Patch\r\n", 23, 0,
                   {PatchDescriptionChunk(1, 416, 0, kActive, 0), ModuleListChunk(1, modules), ModuleListChunk(0, {}),
                    CableListChunk(1, 0, cables), CableListChunk(0, 0, {}),
                    ModuleParametersChunk(1, 9, {{kOsc, osc}, {kOut, out}, {kDivider, divider}}),
                    ModuleParametersChunk(0, 9, {}), ModuleNamesChunk(1, 0, {{kOsc, "Osc"}, {kOut, "Out"}})});
}

// Every child of the item of that type, in the order made.
template <typename TItem>
std::vector<TItem*> ChildrenOf(const QGraphicsItem& item) {
  std::vector<TItem*> found;
  for (QGraphicsItem* child : item.childItems())
    if (auto* typed = dynamic_cast<TItem*>(child)) found.push_back(typed);
  return found;
}

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    TStringsSink sink;
    Knowledge.Load(sink);
    Knowledge.LoadExtras(sink, {.DisplayRules = true, .Panels = true});
  }
  const TKnowledgeSnapshot& Snapshot() const { return *Knowledge.Snapshot(); }
  TDrawingKnowledge Drawing() const { return {Snapshot().PanelTable(), Snapshot().DisplayRules()}; }

  // The patch drawn with the display rules and panels, or with neither.
  void Draw(const Bytes& file, bool withDrawingKnowledge = true) {
    Patch = std::make_unique<TPatch>();
    Patch->ModuleKnowledgeTable = Knowledge.ModuleTable();
    ASSERT_TRUE(Patch->LoadFromBytes(file));
    TDrawingKnowledge drawing = withDrawingKnowledge ? Drawing() : TDrawingKnowledge{};
    Geometry = MakePatchGeometry(*Patch, drawing);
    Controls = MakePatchControls(*Patch, drawing.Rules);
    Texts = std::make_unique<THoverTexts>(drawing.Rules);
    Content = DrawPatch(Scene, Geometry, *Texts, &Controls);
  }
  const TModuleItem& Item(int index) const {
    for (const TModuleItem* item : Content.Modules)
      if (item->Index == index) return *item;
    throw std::runtime_error("no item");
  }
  // The first control of that type showing the parameter or mode (a knob and its display show one).
  template <typename TItem = TControlItem>
  const TItem& Control(int index, TPanelRefKind kind, int ref) const {
    for (const TItem* control : ChildrenOf<TItem>(Item(index)))
      if (control->Ref == TPanelRef{kind, ref}) return *control;
    throw std::runtime_error("no control");
  }
  QPointF OnScene(TPoint point, int location = 1) const {
    return AreaOrigin(location, Geometry) + QPointF(point.X, point.Y);
  }

  TKnowledgeFiles Knowledge{"info"};
  std::unique_ptr<TPatch> Patch;
  TPatchGeometry Geometry;
  TPatchControls Controls;
  std::unique_ptr<THoverTexts> Texts;
  QGraphicsScene Scene;
  TSceneContent Content;
};

void ExpectNear(QPointF actual, QPointF expected, const std::string& what) {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST_F(SceneTest, ModulesConnectorsAndCablesStandWhereTheGeometryPutsThem) {
  Draw(ScenePatchFile());
  ASSERT_EQ(Content.Modules.size(), 3u);
  for (const TModuleBox& box : Geometry.VA.Modules) {
    const TModuleItem& item = Item(box.Index);
    ASSERT_NE(box.Panel, nullptr) << box.Index;
    EXPECT_TRUE(item.IsPanel());
    ExpectNear(item.pos(), OnScene(box.At), "module " + std::to_string(box.Index));
    EXPECT_EQ(item.rect(), QRectF(0, 0, kPanelWidth, box.PixelHeight()));
    std::vector<TConnectorItem*> connectors = ChildrenOf<TConnectorItem>(item);
    ASSERT_EQ(connectors.size(), box.Inputs.size() + box.Outputs.size());
    for (size_t i = 0; i < connectors.size(); ++i) {
      const TConnectorPoint& point = i < box.Inputs.size() ? box.Inputs[i] : box.Outputs[i - box.Inputs.size()];
      ExpectNear(item.mapToScene(connectors[i]->Centre()), OnScene(point.At), "connector " + std::to_string(i));
    }
  }
  // The FX area, empty, stands below the VA area's lowest module.
  EXPECT_GT(AreaOrigin(0, Geometry).y(), OnScene({0, Geometry.VA.Bottom}).y());
  // Each cable from connector centre to connector centre over the geometry's control point; the
  // in-in one dashed, bowed out above the 2-Out's two inputs side by side.
  ASSERT_EQ(Content.CablesByColour[0].size(), 1u);
  ASSERT_EQ(Content.CablesByColour[1].size(), 1u);
  for (const TCablePath& cable : Geometry.VA.Cables) {
    const QGraphicsPathItem& item = *Content.CablesByColour[static_cast<size_t>(cable.Color)][0];
    // The quadratic curve as a cubic one: its control points two thirds of the way to the quadratic's.
    const QPainterPath& path = item.path();
    ASSERT_EQ(path.elementCount(), 4) << cable.Color;
    QPointF from = OnScene(cable.From), control = OnScene(cable.Control), to = OnScene(cable.To);
    ExpectNear(path.elementAt(0), from, "from");
    ExpectNear(path.elementAt(1), from + (control - from) * 2 / 3, "control");
    ExpectNear(path.elementAt(3), to, "to");
    EXPECT_EQ(item.pen().style() == Qt::CustomDashLine, cable.InIn) << cable.Color;
    EXPECT_GT(item.zValue(), Item(kOut).zValue());
  }
  const TCablePath& inIn = Geometry.VA.Cables[1];
  EXPECT_LT(inIn.Control.Y, std::min(inIn.From.Y, inIn.To.Y) - 10);
}

TEST_F(SceneTest, ControlsShowTheActiveVariationAndTheirValuesTexts) {
  Draw(ScenePatchFile());
  // The radio group lights Saw, the active variation's, alone.
  auto& wave = Control<TButtonsItem>(kOsc, TPanelRefKind::Param, 8);
  ASSERT_EQ(wave.Buttons().size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(wave.Buttons()[i].Lit, i == 2) << i;
  EXPECT_TRUE(Control<TButtonsItem>(kOsc, TPanelRefKind::Param, 9).Buttons()[0].Lit);
  EXPECT_EQ(Control<TButtonsItem>(kOsc, TPanelRefKind::Param, 9).Buttons()[0].Text, "M");
  // Pitch M at 127, turned all the way: its pointer points down to the right (the others' 0 would
  // point down to the left).
  auto& pitch = Control<TKnobItem>(kOsc, TPanelRefKind::Param, 3);
  QPointF pointer = pitch.PointerEnd() - pitch.Centre();
  EXPECT_GT(pointer.x(), 3);
  EXPECT_GT(pointer.y(), 3);
  // A flat button shows its own text of the value, a display the rule's text; the divider's mode
  // selector too.
  EXPECT_EQ(Control<TButtonsItem>(kOsc, TPanelRefKind::Param, 4).Buttons()[0].Text, "Fac");
  EXPECT_EQ(Control<TDisplayItem>(kOsc, TPanelRefKind::Param, 6).Text(), "50%");
  EXPECT_EQ(Control<TButtonsItem>(kOut, TPanelRefKind::Param, 2).Buttons()[0].Text, "0dB");
  EXPECT_EQ(Control<TDisplayItem>(kDivider, TPanelRefKind::Param, 0).Text(), "4");
  EXPECT_EQ(Control<TDisplayItem>(kDivider, TPanelRefKind::Mode, 0).Text(), "Toggled");
}

// The display rule's text where the value type's definitions hold another ("Fac"), the stored
// number beside it; the plain number without the rules. A module's table of values the same.
TEST_F(SceneTest, HoverTextsGiveTheDisplayRulesTextsWithTheNumbers) {
  Draw(ScenePatchFile());
  EXPECT_EQ(Control(kOsc, TPanelRefKind::Param, 4).toolTip(), "Tune Md: Factor (2) in every variation");
  EXPECT_EQ(Control(kOsc, TPanelRefKind::Param, 8).toolTip(),
            "Wave\n1: DualSaw (4)\n2: Saw (2), active\n3: DualSaw (4)\n4: DualSaw (4)\n5: DualSaw (4)\n6: DualSaw (4)\n"
            "7: DualSaw (4)\n8: DualSaw (4)\ninit: DualSaw (4)");
  EXPECT_EQ(Control(kDivider, TPanelRefKind::Mode, 0).toolTip(), "DivMode: Toggled (1)");
  QString module = Item(kOsc).toolTip();
  EXPECT_TRUE(module.startsWith("<b>Osc</b> OscB, module 1<table>")) << module.toStdString();
  EXPECT_NE(module.indexOf("<tr><td>Tune Md</td><td align=right>Factor (2)</td></tr>"), -1) << module.toStdString();
  EXPECT_NE(module.indexOf("<tr><td>Pitch M</td><td align=right>100.0 (127)</td></tr>"), -1) << module.toStdString();

  Draw(ScenePatchFile(), false);
  EXPECT_FALSE(Item(kOsc).IsPanel());
  EXPECT_TRUE(ChildrenOf<TControlItem>(Item(kOsc)).empty());
  EXPECT_NE(Item(kOsc).toolTip().indexOf("<tr><td>Tune Md</td><td align=right>2</td></tr>"), -1);
  EXPECT_EQ(ChildrenOf<TConnectorItem>(Item(kOut))[0]->toolTip(), "InL, input (red)");
}

QString Unescaped(std::string text) {
  for (auto [entity, c] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}})
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string_view(entity).size(), c);
  return QString::fromUtf8(text);
}

// The hover texts of the sheet's drawing of the area: "module index/p:3" and so on for controls,
// "module index/jack" for connectors and stubs (in the order drawn); and the rings around controls,
// "module index/ring k" or "ring m" with the ring's rectangle in the module's pixels.
std::multimap<std::string, QString> SheetTitles(const std::string& svg) {
  std::multimap<std::string, QString> titles;
  static const std::regex kItem(
      R"re(data-index="(\d+)"|data-param="([pm]:\d+)" data-value="-?\d+">((?:(?!<title>)[\s\S])*)<title>([^<]*)</title>|data-connector="[^"]*" data-cx="[^"]*" data-cy="[^"]*"><title>([^<]*)</title>)re");
  static const std::regex kRing(R"re(<rect class="(ring [km])" x="([^"]*)" y="([^"]*)" width="([^"]*)" height="([^"]*)"/>)re");
  std::string module;
  for (auto match = std::sregex_iterator(svg.begin(), svg.end(), kItem); match != std::sregex_iterator(); ++match) {
    if ((*match)[1].matched) {
      module = (*match)[1].str();
    } else if ((*match)[2].matched) {
      titles.emplace(module + "/" + (*match)[2].str(), Unescaped((*match)[4].str()));
      std::string body = (*match)[3].str();
      for (auto ring = std::sregex_iterator(body.begin(), body.end(), kRing); ring != std::sregex_iterator(); ++ring)
        titles.emplace(module + "/" + (*ring)[1].str(), QStringLiteral("%1 %2 %3 %4")
                                                            .arg(std::stod((*ring)[2].str()), 0, 'f', 2)
                                                            .arg(std::stod((*ring)[3].str()), 0, 'f', 2)
                                                            .arg(std::stod((*ring)[4].str()), 0, 'f', 2)
                                                            .arg(std::stod((*ring)[5].str()), 0, 'f', 2));
    } else {
      titles.emplace(module + "/jack", Unescaped((*match)[5].str()));
    }
  }
  return titles;
}

// The window's hover text of a control without the user's labels, which the sheet shows in its
// tables instead.
QString WithoutLabels(QString text) {
  qsizetype labels = text.indexOf(QStringLiteral("\nlabels: "));
  return labels < 0 ? text : text.left(labels);
}

std::multimap<std::string, QString> WindowTitles(const TSceneContent& content, int location) {
  std::multimap<std::string, QString> titles;
  for (const TModuleItem* item : content.Modules) {
    if (item->Location != location) continue;
    std::string module = std::to_string(item->Index);
    for (const TControlItem* control : ChildrenOf<TControlItem>(*item))
      titles.emplace(module + (control->Ref.Kind == TPanelRefKind::Mode ? "/m:" : "/p:") + std::to_string(control->Ref.Index),
                     WithoutLabels(control->toolTip()));
    for (const TRingItem* ring : ChildrenOf<TRingItem>(*item)) {
      QRectF rect = ring->rect();
      titles.emplace(module + (ring->Morph ? "/ring m" : "/ring k"), QStringLiteral("%1 %2 %3 %4")
                                                                         .arg(rect.x(), 0, 'f', 2)
                                                                         .arg(rect.y(), 0, 'f', 2)
                                                                         .arg(rect.width(), 0, 'f', 2)
                                                                         .arg(rect.height(), 0, 'f', 2));
    }
    for (QGraphicsItem* child : item->childItems())
      if (dynamic_cast<TConnectorItem*>(child) || dynamic_cast<TStubItem*>(child))
        titles.emplace(module + "/jack", child->toolTip());
  }
  return titles;
}

// The entries of one and not the other, one a line.
std::string Differences(const std::multimap<std::string, QString>& window, const std::multimap<std::string, QString>& sheet) {
  std::string lines;
  for (const auto& [key, text] : window)
    if (std::ranges::find(sheet, std::pair<const std::string, QString>(key, text)) == sheet.end())
      lines += "\nwindow " + key + ": " + text.toStdString();
  for (const auto& [key, text] : sheet)
    if (std::ranges::find(window, std::pair<const std::string, QString>(key, text)) == window.end())
      lines += "\nsheet " + key + ": " + text.toStdString();
  return lines;
}

// Every control's and connector's hover text is the sheet's, with the knobs, controllers and
// morphs that move it, and the rings around those controls are the sheet's: of the fixtures, of a
// patch with stubs, and of corpus patches where the corpus is at hand.
TEST_F(SceneTest, HoverTextsAndRingsAreTheSheetsOnes) {
  std::vector<std::pair<std::string, Bytes>> files = {
      {"fixture", ScenePatchFile()}, {"odd", OddDrawingFile()}, {"controls", TControlsPatch().File()}};
  for (const char* name : {"0032.pch2", "0196.pch2", "0500.pch2"})
    if (std::filesystem::exists(std::string("../shared/corpus/") + name))
      files.emplace_back(name, ReadFile(std::string("../shared/corpus/") + name));
  int assigned = 0;
  for (const auto& [name, file] : files) {
    Draw(file);
    TPatchSheet sheet(Drawing().Rules, Drawing().Panels);
    for (const TAreaGeometry* area : {&Geometry.VA, &Geometry.FX}) {
      std::string svg;
      sheet.WriteSvg(*area, svg, &Controls);
      std::multimap<std::string, QString> expected = SheetTitles(svg);
      std::multimap<std::string, QString> window = WindowTitles(Content, area->Location);
      EXPECT_EQ(window, expected) << name << " area " << area->Location << Differences(window, expected);
      EXPECT_FALSE(expected.empty() && !area->Modules.empty()) << name;
      for (const auto& [key, title] : expected) assigned += key.ends_with("ring k") || title.contains("\nmorph ");
    }
  }
  EXPECT_GE(assigned, 3) << "the rings and assignments of the controls fixture at least";
}

// A control's hover text names what moves it and the user's labels; its rings show it.
TEST_F(SceneTest, AssignedControlsSayWhatMovesThemAndAreRinged) {
  Draw(TControlsPatch().File());
  const TModuleItem& osc = Item(1);
  EXPECT_TRUE(Control(1, TPanelRefKind::Param, 0)
                  .toolTip()
                  .endsWith("\ninit: +0  +0 (64)\nknob A1-1\nmorph 1 (Wheel): +20 in 1, 2, 3, 4, 5, 6, 7, 8, init"))
      << Control(1, TPanelRefKind::Param, 0).toolTip().toStdString();
  EXPECT_EQ(Control(1, TPanelRefKind::Param, 1).toolTip(), "Fine: +0 (64) in every variation\ncontroller 1");
  EXPECT_EQ(Control(3, TPanelRefKind::Param, 0).toolTip(),
            "Dest: Out 1/2 (0) in every variation\nknob A1-2\nmorph 2 (Vel): -10 in 1\nlabels: Main");
  // Coarse's knob and its display: a knob's ring each, a morph's outside it; Fine: none.
  std::vector<TRingItem*> rings = ChildrenOf<TRingItem>(osc);
  ASSERT_EQ(rings.size(), 4u);
  QRectF coarse = dynamic_cast<const TControlItem&>(Control(1, TPanelRefKind::Param, 0)).Bounds();
  EXPECT_FALSE(rings[0]->Morph);
  EXPECT_EQ(rings[0]->rect(), coarse.adjusted(-2, -2, 2, 2));
  EXPECT_TRUE(rings[1]->Morph);
  EXPECT_EQ(rings[1]->rect(), coarse.adjusted(-4, -4, 4, 4));
  EXPECT_EQ(rings[0]->pen().color(), ink::kRingKnob);
  EXPECT_EQ(rings[1]->pen().style(), Qt::CustomDashLine);
}

// Cables at unlisted connectors end at the stubs, listed below; modules stored at one place stand
// apart, listed too; a long name is clipped, whole on hover.
TEST_F(SceneTest, TheMendedDrawingsAreDrawnAndListed) {
  Draw(OddDrawingFile());
  const TModuleBox& shifter = *Geometry.VA.FindBox(kShifter);
  std::vector<TStubItem*> stubs = ChildrenOf<TStubItem>(Item(kShifter));
  ASSERT_EQ(stubs.size(), shifter.Stubs.size());
  ASSERT_EQ(stubs.size(), 2u);
  for (size_t i = 0; i < stubs.size(); ++i)
    ExpectNear(Item(kShifter).mapToScene(stubs[i]->End()), OnScene(shifter.Stubs[i].At), "stub");
  EXPECT_EQ(stubs[0]->toolTip(), "input connector 2, not listed by the knowledge");
  // The red cable ends at the input stub.
  ExpectNear(Content.CablesByColour[0][0]->path().elementAt(3), OnScene(shifter.Stubs[0].At), "red cable");

  QPointF first = Item(kFirstOsc).pos(), second = Item(kSecondOsc).pos(), third = Item(kThirdOsc).pos();
  EXPECT_GT(second.x(), first.x());
  EXPECT_GT(second.y(), first.y());
  EXPECT_GT(third.x(), second.x());
  ExpectNear(third, OnScene(Geometry.VA.FindBox(kThirdOsc)->At), "third");

  const TModuleItem& longName = Item(kTallName);
  EXPECT_TRUE(longName.ShownName().endsWith(QStringLiteral("\u2026"))) << longName.ShownName().toStdString();
  EXPECT_TRUE(longName.toolTip().startsWith("<b>Matt Gerassimoff</b>")) << longName.toolTip().toStdString();
  EXPECT_EQ(Item(kShortName).ShownName(), "Pad");

  QString marks = DrawingMarks(Geometry);
  EXPECT_TRUE(marks.startsWith("<h4>VA area</h4><p>Cables at a connector the module knowledge does not list"));
  EXPECT_NE(marks.indexOf("<li>red cable from module 2 <b>invalid_name</b> (OscB), Out to module 1 <b>invalid_name</b> "
                          "(FreqShift), input connector 2 (not listed)</li>"),
            -1)
      << marks.toStdString();
  EXPECT_EQ(marks.count("output connector 4 (not listed)"), 2);
  EXPECT_NE(marks.indexOf("<li>module 4 <b>invalid_name</b> (OscB) at column 1, row 0, where module 2 <b>invalid_name</b> (OscB) "
                          "is</li>"),
            -1)
      << marks.toStdString();
  Draw(ScenePatchFile());
  EXPECT_EQ(DrawingMarks(Geometry), "");
}

// The items paint what they hold: rendered without smoothing, the lit button in its colour, the
// others plain, the faces of connectors without cables, the knob's pointer white on its dark disc.
TEST_F(SceneTest, TheItemsArePaintedAsTheyShow) {
  Draw(ScenePatchFile());
  constexpr double kScale = 4;
  QRectF all = Scene.sceneRect();
  QImage image((all.size() * kScale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    Scene.render(&painter, QRectF(QPointF(0, 0), all.size() * kScale), all);
  }
  auto pixel = [&](const QGraphicsItem& item, QPointF local) {
    QPointF at = (item.mapToScene(local) - all.topLeft()) * kScale;
    return QColor(image.pixel(at.toPoint()));
  };
  auto& wave = dynamic_cast<const TButtonsItem&>(Control(kOsc, TPanelRefKind::Param, 8));
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(pixel(wave, wave.Buttons()[i].Rect.topLeft() + QPointF(1.5, 1.5)), i == 2 ? ink::kButtonLit : ink::kButton)
        << i;
  const TModuleBox& osc = *Geometry.VA.FindBox(kOsc);
  std::vector<TConnectorItem*> inputs = ChildrenOf<TConnectorItem>(Item(kOsc));
  ASSERT_EQ(osc.Inputs.size(), 5u);
  for (size_t i = 0; i < osc.Inputs.size(); ++i)
    EXPECT_EQ(pixel(*inputs[i], inputs[i]->Centre()), TwoColourFill(osc.Inputs[i].Type)) << osc.Inputs[i].Type;
  EXPECT_NE(TwoColourFill(osc.Inputs[0].Type), TwoColourFill(osc.Inputs[2].Type));
  auto& pitch = dynamic_cast<const TKnobItem&>(Control(kOsc, TPanelRefKind::Param, 3));
  QPointF along = pitch.PointerEnd() - pitch.Centre();
  EXPECT_EQ(pixel(pitch, pitch.Centre() + along * 0.6), QColor(Qt::white));
  EXPECT_EQ(pixel(pitch, pitch.Centre() - along * 0.6), ink::kDark);
}

}  // namespace
}  // namespace ps
