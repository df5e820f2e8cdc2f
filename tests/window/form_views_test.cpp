// The views beside the specified text area: the library list, the drawn patch, and how they work
// with the window's controls.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextBrowser>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>
#include <set>

#include "WindowTestSupport.h"
#include "support/FileFixtures.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TwoAreaPatch.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/SheetFixture.h"
#include "window/ControlItems.h"
#include "window/LibraryView.h"
#include "window/PatchView.h"
#include "window/TextConversion.h"

namespace ps::testing {
namespace {

namespace fs = std::filesystem;

class ViewsTest : public WindowTest {
protected:
  // The base class goes first, so that what it prepares is there before anything is made under
  // Folder. The tests count on exactly these files: four in lib with its subfolder, two of them in
  // sub, and one that is damaged.
  void SetUp() override {
    WindowTest::SetUp();
    fs::create_directories(Folder / "lib" / "sub");
    fixtures::WriteFile((Folder / "lib" / "a.pch2").string(), fixtures::ExamplePatchFile());
    fixtures::WriteFile((Folder / "lib" / "sub" / "b.pch2").string(), fixtures::ExamplePatchFile());
    fixtures::WriteFile((Folder / "lib" / "sub" / "c.prf2").string(), fixtures::ExamplePerformanceFile());
    fixtures::WriteFile((Folder / "lib" / "bad.pch2").string(), fixtures::DamagedPatchFile());
  }
  // An empty name gives the library folder itself, with a separator at its end.
  std::string Lib(const std::string& name) const { return (Folder / "lib" / name).string(); }
  // Waits for the listing, as the window's event loop runs.
  void WaitForListing(TFormMain& form) {
    // Keeps the event loop running until the listing ends or 20 seconds have passed. On a timeout
    // the macro leaves only this function, so the calling test still goes on to its own checks.
    QTRY_VERIFY_WITH_TIMEOUT(!form.Library().Listing(), 20000);
  }
};

TEST_F(ViewsTest, TheViewButtonsStayClearOfTheSpecifiedControls) {
  TFormMain& form = OpenWindow();
  auto& views = Child<QFrame>("PanelViews");
  // The minimum size is where the buttons are most likely to run into their neighbours; the last
  // size stays in force for the checks after the loop.
  for (QSize size : {QSize(676, 558), form.minimumSize(), QSize(1200, 700)}) {
    form.resize(size);
    QCoreApplication::processEvents();
    QRect buttons = views.geometry();
    EXPECT_GE(buttons.left(), Child<QCheckBox>("CheckBoxDumpKnowledge").geometry().right()) << size.width();
    EXPECT_LT(buttons.right(), Child<QFrame>("Panel1").geometry().left()) << size.width();
    // The text area keeps its place, whichever view shows.
    EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").geometry(), Child<QFrame>("PanelInfo").contentsRect());
  }
  // Shows that the window really took the size asked for, without which the wide case would have
  // tested nothing new.
  EXPECT_EQ(form.size(), QSize(1200, 700));
  EXPECT_TRUE(Child<QToolButton>("ButtonViewReport").isChecked());
  QTest::mouseClick(&Child<QToolButton>("ButtonViewDrawing"), Qt::LeftButton);
  EXPECT_EQ(form.View(), TWindowView::Drawing);
  EXPECT_FALSE(Child<QPlainTextEdit>("MemoDebug").isVisible());
  // The drawing fills the same rectangle as the text area, which it replaces.
  EXPECT_EQ(form.Drawing().geometry(), Child<QFrame>("PanelInfo").contentsRect());
}

TEST_F(ViewsTest, TheLibraryListsFiltersAndOpensWhatIsSelected) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  // Returns while the files are still being listed, so the number of entries may be read only
  // after the wait.
  form.OpenLibraryFolder(Lib(""));
  EXPECT_EQ(form.View(), TWindowView::Library);
  WaitForListing(form);
  TLibraryView& library = form.Library();
  // The damaged file counts too: a file that fails keeps its row.
  ASSERT_EQ(library.EntryCount(), 4);
  // In the folder search's order.
  EXPECT_EQ(library.ShownPath(0), Lib("a.pch2"));
  // The filter looks at the folder part of the path and ignores case, so "SUB/" leaves the two
  // files in sub.
  library.SetFilter("SUB/");
  EXPECT_EQ(library.ShownCount(), 2);
  EXPECT_EQ(Child<QLineEdit>("EditLibraryFilter").text(), "SUB/");
  library.SetFilter("");
  EXPECT_EQ(library.ShownCount(), 4);

  // Selecting a row is enough to open the file: the name, the report and the drawing all follow
  // without a further command.
  library.SelectShown(0);
  EXPECT_EQ(form.PatchName(), Lib("a.pch2"));
  EXPECT_EQ(MemoLines().first(), "Patch");
  // The drawing of the selected file stands beside the list, drawn from the report's decoding.
  EXPECT_TRUE(form.Drawing().isVisible());
  EXPECT_EQ(form.Drawing().Content().Modules.size(), 3u);
  ASSERT_NE(form.OpenedFile().File(), nullptr);
  EXPECT_EQ(form.Drawing().ShownPatch(), form.OpenedFile().File()->Patch);
}

TEST_F(ViewsTest, AnOpenDecodesTheFileOnceForTheReportAndTheDrawing) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  // The patch comes again after the performance, so anything left over from the performance would
  // show in the third round.
  for (const char* name : {"a.pch2", "sub/c.prf2", "a.pch2"}) {
    form.OpenPatch(Lib(name));
    const TDecodedFile* file = form.OpenedFile().File();
    ASSERT_NE(file, nullptr) << name;
    ASSERT_TRUE(file->Result) << name;
    // A performance is drawn from its first slot, a single patch from the file's own. Equal
    // addresses prove that the drawing made no decoding of its own.
    const TPatch* decoded = file->Performance != nullptr ? file->Performance->Slots[0].get() : file->Patch;
    EXPECT_EQ(form.Drawing().ShownPatch(), decoded) << name;
    EXPECT_EQ(file->Performance != nullptr, std::string_view(name).ends_with(".prf2")) << name;
    // The report shown is the one made from that decoding: for a performance, slot by slot.
    QStringList report;
    for (std::string_view line : form.OpenedFile().Report()) report.append(DisplayText(line));
    EXPECT_EQ(MemoLines(), report) << name;
  }
}

TEST_F(ViewsTest, AListingKeepsTheKnowledgeItBeganWithWhenTheWindowReadsItAnew) {
  fs::create_directories(Folder / "many");
  // So many files keep the listing busy, so that it is still at work when the next open reads the
  // knowledge again.
  const int files = 1500;
  for (int i = 0; i < files; ++i)
    fixtures::WriteFile((Folder / "many" / (std::to_string(i) + ".pch2")).string(), fixtures::ExamplePatchFile());
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  EXPECT_EQ(form.OpenedFile().Knowledge(), nullptr) << "nothing is read at start-up";
  form.OpenLibraryFolder((Folder / "many").string());
  // A weak pointer watches the knowledge without keeping it alive, so expired() tells whether
  // anyone else still holds it.
  std::weak_ptr<const TKnowledgeSnapshot> listed = form.OpenedFile().Knowledge();
  ASSERT_FALSE(listed.expired());
  EXPECT_EQ(MemoLines(), QStringList{""}) << "the listing reads the knowledge without a word";

  // The info dump reads the knowledge anew while the listing decodes with what it began with.
  form.OpenPatch(Lib("a.pch2"));
  EXPECT_NE(form.OpenedFile().Knowledge(), listed.lock());
  // The window has moved on to its new knowledge, so what keeps the old one alive is the listing.
  EXPECT_FALSE(listed.expired());
  WaitForListing(form);
  ASSERT_EQ(form.Library().EntryCount(), files);
  const QAbstractItemModel& list = *Child<QTableView>("TableLibrary").model();
  // Every row is checked, because a change of knowledge halfway would spoil only the files decoded
  // after it.
  for (int row = 0; row < files; ++row) {
    EXPECT_EQ(list.index(row, 3).data().toInt(), 3) << row;
    EXPECT_EQ(list.index(row, 4).data().toString(), "complete") << row;
  }
  // The next listing takes the window's knowledge; the first one's goes with its listing.
  form.OpenLibraryFolder(Lib("sub"));
  // Checked before the wait: starting the next listing must already have released the first one's
  // knowledge.
  EXPECT_TRUE(listed.expired());
  WaitForListing(form);
}

// Without the display rules and the panel table every module is a box and every value its number.
TEST_F(ViewsTest, TheDrawingHasAnItemPerModuleWhereTheGeometryPutsIt) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenPatch(Lib("a.pch2"));
  form.ShowView(TWindowView::Drawing);
  const TSceneContent& content = form.Drawing().Content();
  ASSERT_EQ(content.Modules.size(), 3u);
  // The places are worked out again from the patch on show, so the test compares the drawing with
  // the geometry code and needs no fixed coordinates.
  TPatchGeometry geometry = MakePatchGeometry(*form.Drawing().ShownPatch());
  for (const TModuleItem* item : content.Modules) {
    // All three modules of the example are in the VA area, so only that area is searched. Location
    // 1 stands for it.
    const TModuleBox* box = geometry.VA.FindBox(item->Index);
    ASSERT_NE(box, nullptr);
    // A box's place counts from its area, so the area's own origin is added to get the place in
    // the scene.
    EXPECT_EQ(item->pos(), AreaOrigin(1, geometry) + QPointF(box->At.X, box->At.Y)) << item->Index;
    EXPECT_FALSE(item->IsPanel());
    EXPECT_EQ(item->Location, 1);
  }
  // A module's values on hover: the clock divider's mode by its number.
  for (const TModuleItem* item : content.Modules)
    if (item->Index == 2) {
      // The tooltip is HTML, so the table cells are matched with their tags, which ties the value
      // to its name.
      EXPECT_TRUE(item->toolTip().startsWith("<b>Divider</b> ClkDiv, module 2")) << item->toolTip().toStdString();
      EXPECT_TRUE(item->toolTip().contains("<tr><td>DivMode</td><td align=right>1</td></tr>")) << item->toolTip().toStdString();
    }
  EXPECT_EQ(Child<QLabel>("LabelPatchStatus").text(),
            "Values are shown as numbers (no display rules); modules are drawn as boxes (no panel table).");
  // The example's two cables are red; hiding red hides them.
  ASSERT_EQ(content.CablesByColour[0].size(), 2u);
  form.Drawing().SetColourShown(0, false);
  for (const auto* cable : content.CablesByColour[0]) EXPECT_FALSE(cable->isVisible());
}

// The info dump reads the display rules and the panel table with the knowledge, anew each time.
TEST_F(ViewsTest, TheDrawingShowsPanelsAndValueTextsOfTheKnowledgeReadWithTheDump) {
  // The argument true makes the copy hold the display rules and the panel table as well, which the
  // test above does without.
  std::string knowledge = CopyOfProjectKnowledge(true);
  TFormMain& form = OpenWindow(knowledge);
  form.OpenPatch(Lib("a.pch2"));
  form.ShowView(TWindowView::Drawing);
  const TSceneContent& content = form.Drawing().Content();
  ASSERT_EQ(content.Modules.size(), 3u);
  for (const TModuleItem* item : content.Modules) EXPECT_TRUE(item->IsPanel()) << item->Index;
  const TModuleItem* divider = content.Modules[1];
  // The position in the list is not the module's number, so the number is checked before the rest
  // relies on it.
  ASSERT_EQ(divider->Index, 2);
  EXPECT_TRUE(divider->toolTip().contains("<tr><td>DivMode</td><td align=right>Toggled (1)</td></tr>"))
      << divider->toolTip().toStdString();
  QStringList controls;
  // A module's children may be items of other kinds, so the cast picks out the controls.
  for (const QGraphicsItem* child : divider->childItems())
    if (const auto* control = dynamic_cast<const TControlItem*>(child)) controls.append(control->toolTip());
  EXPECT_TRUE(controls.contains("DivMode: Toggled (1)")) << controls.join(" | ").toStdString();
  EXPECT_EQ(Child<QLabel>("LabelPatchStatus").text(), "");
  // The room for the patch's controls beside the drawing, empty and hidden.
  auto& panel = Child<QWidget>("PanelControls");
  EXPECT_EQ(panel.parentWidget(), form.Drawing().View().parentWidget());
  EXPECT_FALSE(panel.isVisible());

  fs::remove(fs::path(knowledge) / "panel_table.txt");
  // Only the panel table is gone. The dump reads it again and finds nothing, so the modules turn
  // into boxes and the status line speaks of the panels alone, since the display rules are still
  // there.
  form.InfoDump();
  EXPECT_FALSE(form.Drawing().Content().Modules[0]->IsPanel());
  EXPECT_EQ(Child<QLabel>("LabelPatchStatus").text(), "Modules are drawn as boxes (no panel table).");
  EXPECT_EQ(MemoLines().first(), "Patch") << "a missing file is no error";
}

// What the drawing cannot show plainly is listed below it.
TEST_F(ViewsTest, TheStubsAndModulesAtOnePlaceAreListedBelowTheDrawing) {
  std::string file = (Folder / "odd.pch2").string();
  fixtures::WriteFile(file, fixtures::OddDrawingFile());
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge(true));
  // The view is shown before the file is opened, because isVisible() is false for any widget whose
  // parent is hidden.
  form.ShowView(TWindowView::Drawing);
  form.OpenPatch(file);
  auto& marks = Child<QTextBrowser>("TextDrawingMarks");
  EXPECT_TRUE(marks.isVisible());
  QString text = marks.toPlainText();
  EXPECT_TRUE(text.contains("input connector 2 (not listed)")) << text.toStdString();
  EXPECT_TRUE(text.contains("Modules stored at the same place as another")) << text.toStdString();
  // This file has nothing to list, so the area must hide and not keep the text of the last one.
  form.OpenPatch(Lib("a.pch2"));
  EXPECT_FALSE(marks.isVisible());
}

TEST_F(ViewsTest, AClickOnAModuleShowsItsBlockOfTheReport) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenPatch(Lib("a.pch2"));
  form.ShowView(TWindowView::Drawing);
  // The view must have its final size before scene coordinates are turned into pixels, or the
  // click would miss the module.
  QCoreApplication::processEvents();
  const TModuleItem* divider = nullptr;
  for (const TModuleItem* item : form.Drawing().Content().Modules)
    if (item->Index == 2) divider = item;
  ASSERT_NE(divider, nullptr);
  QGraphicsView& view = form.Drawing().View();
  // The centre goes from the item to the scene and from there to the viewport. The click is sent
  // to the viewport too, since that is the widget which takes the mouse events of a graphics view.
  QPoint at = view.mapFromScene(divider->mapToScene(divider->rect().center()));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(form.View(), TWindowView::Report);
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  QString line = memo.textCursor().block().text();
  EXPECT_EQ(line.trimmed(), "MClkDiv");
  // The caret stands on the heading. The module's number is five lines further down, which tells
  // this block from another module of the same type.
  EXPECT_EQ(memo.document()->findBlockByNumber(memo.textCursor().blockNumber() + 5).text().trimmed(),
            "ModuleIndex = 2");
}

// Where the text area's caret block begins a module's block: the area, index and column of that
// module, as the report gives them.
struct TBlockShown {
  // Stays empty, and the two numbers stay -1, when the caret is not on the first line of a block.
  std::string Area;
  int Index = -1;
  int Column = -1;
};

TBlockShown BlockAtCaret(const QPlainTextEdit& memo) {
  TBlockShown shown;
  QTextBlock block = memo.textCursor().block();
  // A block is a heading followed by a line with only "["; a caret anywhere else gives the empty
  // result.
  if (block.next().text().trimmed() != "[") return shown;
  // The area is not in the module's own block, so the search goes upwards to the nearest Location
  // line. The label with its padding is 14 characters long, hence mid(14), which serves for the
  // padded labels below too.
  for (QTextBlock area = block; area.isValid(); area = area.previous())
    if (area.text().trimmed().startsWith("Location    = ")) {
      shown.Area = area.text().trimmed().mid(14).toStdString();
      break;
    }
  // The closing line repeats the heading after "] // ", so inner blocks that end under another
  // name do not stop the search.
  QString end = "] // " + block.text().trimmed();
  for (QTextBlock field = block.next(); field.isValid() && field.text().trimmed() != end; field = field.next()) {
    QString text = field.text().trimmed();
    if (text.startsWith("ModuleIndex = ")) shown.Index = text.mid(14).toInt();
    if (text.startsWith("Col         = ")) shown.Column = text.mid(14).toInt();
  }
  return shown;
}

TEST_F(ViewsTest, AClickShowsTheBlockOfTheModuleClickedInEitherArea) {
  std::string file = (Folder / "areas.pch2").string();
  fixtures::WriteFile(file, fixtures::TwoAreaPatchFile());
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenPatch(file);
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  std::vector<TModuleItem*> items = form.Drawing().Content().Modules;
  ASSERT_EQ(items.size(), 4u);
  std::set<std::pair<std::string, int>> clicked;
  for (const TModuleItem* item : items) {
    // Each click changes to the report, so the drawing has to be brought back before the next one.
    form.ShowView(TWindowView::Drawing);
    QCoreApplication::processEvents();
    QGraphicsView& view = form.Drawing().View();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(item->mapToScene(item->rect().center())));
    ASSERT_EQ(form.View(), TWindowView::Report) << item->Index;
    TBlockShown shown = BlockAtCaret(memo);
    // Location 1 is the VA area, and the other is FX. The index alone would not do, because both
    // areas have a module with the same one.
    EXPECT_EQ(shown.Area, item->Location == 1 ? "VA" : "FX") << item->Index;
    EXPECT_EQ(shown.Index, item->Index);
    EXPECT_EQ(shown.Column, item->Module->Col);
    // The set drops duplicates, so four entries at the end mean that no two clicks led to the same
    // area and column.
    clicked.insert({shown.Area, shown.Column});
  }
  EXPECT_EQ(clicked.size(), 4u) << "the two modules of one index have a block each";
}

TEST_F(ViewsTest, APerformanceIsDrawnSlotBySlot) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenPatch(Lib("sub/c.prf2"));
  TPatchView& drawing = form.Drawing();
  ASSERT_NE(drawing.ShownPatch(), nullptr);
  EXPECT_EQ(drawing.Slot(), 0);
  // Slots count from 0, so 2 is the third. The slot box has to follow when the slot is changed
  // from code.
  drawing.ShowSlot(2);
  EXPECT_EQ(drawing.Slot(), 2);
  EXPECT_EQ(Child<QComboBox>("ComboSlot").currentIndex(), 2);
}

// What the command line writes on standard output, as lines.
QStringList OutputLines(const std::vector<std::string>& arguments) {
  auto run = fixtures::Patchscope(60, arguments);
  // EXPECT is used because the function returns a value, and a fatal assertion can stand only in a
  // function that returns nothing.
  EXPECT_EQ(run.Status, 0) << run.Err;
  QStringList lines = DisplayText(run.Out).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

// The window reports a performance as dump --slots does; dump FILE keeps the report that stops
// after the container lines.
TEST_F(ViewsTest, APerformanceIsReportedSlotBySlot) {
  std::string knowledge = CopyOfProjectKnowledge();
  TFormMain& form = OpenWindow(knowledge);
  // Set before the file is opened, since opening makes the report at once; it matches --knowledge
  // on the command line.
  form.SetDumpKnowledge(true);
  form.OpenPatch(Lib("sub/c.prf2"));
  EXPECT_EQ(MemoLines(), OutputLines({"--info-dir", knowledge, "dump", "--slots", "--knowledge", Lib("sub/c.prf2")}));
  // Without --slots the report ends after the container, so a change to that short form fails here
  // even if the window's form is right.
  EXPECT_EQ(OutputLines({"--info-dir", knowledge, "dump", Lib("sub/c.prf2")}).size(), 6u)
      << "Patch, [, the three container lines, ]";
}

// The line of the slot heading ("Slot B") above the caret's block.
QString SlotAtCaret(const QPlainTextEdit& memo) {
  // Goes upwards from the caret to the nearest heading that has a "[" below it, and gives an empty
  // string if there is none.
  for (QTextBlock block = memo.textCursor().block(); block.isValid(); block = block.previous())
    if (block.text().trimmed().startsWith("Slot ") && block.next().text().trimmed() == "[") return block.text().trimmed();
  return {};
}

TEST_F(ViewsTest, AClickOnAModuleOfASlotShowsItsBlockInThatSlotsReport) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenPatch(Lib("sub/c.prf2"));
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  // The slot heading is checked beside the module's index, because slots can hold modules with the
  // same index and the index alone would not show which slot the caret is in.
  for (int slot = 0; slot < 4; ++slot) {
    form.ShowView(TWindowView::Drawing);
    form.Drawing().ShowSlot(slot);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Drawing().Content().Modules.size(), 1u) << slot;
    const TModuleItem* item = form.Drawing().Content().Modules.front();
    QGraphicsView& view = form.Drawing().View();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(item->mapToScene(item->rect().center())));
    ASSERT_EQ(form.View(), TWindowView::Report) << slot;
    // Slot 0 is "Slot A" and slot 3 is "Slot D".
    EXPECT_EQ(SlotAtCaret(memo), QStringLiteral("Slot %1").arg(QChar('A' + slot)));
    EXPECT_EQ(BlockAtCaret(memo).Index, item->Index) << slot;
  }
}

// A button per cable colour, red to white, all checked: every cable is drawn at first, and the
// colours the patch hides are marked so. The colour number with no colour of its own gets one only
// where such a cable is drawn.
TEST_F(ViewsTest, TheColourButtonsAreTheSevenCableColours) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.ShowView(TWindowView::Drawing);
  // Puts each visible button into one string: its text, + or - for checked or not, and " hidden"
  // where the patch hides that colour. Buttons that are not shown are left out, so the list also
  // tells which ones there are.
  auto buttons = [&] {
    QStringList shown;
    for (int colour = 0; colour < 8; ++colour) {
      auto& button = Child<QToolButton>(("ButtonColour" + std::to_string(colour)).c_str());
      if (!button.isVisibleTo(&form.Drawing())) continue;
      bool marked = button.toolTip().contains("hidden in the patch");
      // The italic type and the words in the tooltip must agree, in either direction.
      EXPECT_EQ(button.font().italic(), marked) << colour;
      shown.append(button.text() + (button.isChecked() ? "+" : "-") + (marked ? " hidden" : ""));
    }
    return shown;
  };
  const QStringList allShown = {"red+", "blue+", "yellow+", "orange+", "green+", "purple+", "white+"};
  // Checked before any file is open, so the seven buttons do not depend on a patch.
  EXPECT_EQ(buttons(), allShown);

  std::string file = (Folder / "colours.pch2").string();
  const std::vector<fixtures::TModuleRecord> modules = {{7, 1, 0, 0, 0, 0, 0, {}}, {4, 3, 1, 0, 1, 0, 0, {}}};
  // The 0x55 in the description has bits 0, 2, 4 and 6 set, and bit n stands for colour n. The
  // single cable has colour 7, whose bit is clear, yet the list below expects that button without
  // the hidden mark.
  fixtures::WriteFile(file, fixtures::PatchFile("", 23, 0,
                                                {fixtures::PatchDescriptionChunk(1, 416, 0, 0, 12, 0x55),
                                                 fixtures::ModuleListChunk(1, modules), fixtures::ModuleListChunk(0, {}),
                                                 fixtures::CableListChunk(1, 0, {{7, 1, 0, 1, 3, 0}})}));
  form.OpenPatch(file);
  ASSERT_NE(form.Drawing().ShownPatch(), nullptr);
  ASSERT_EQ(form.Drawing().Content().CablesByColour[7].size(), 1u);
  EXPECT_TRUE(form.Drawing().Content().CablesByColour[7][0]->isVisible());
  // 0x55: red, yellow, green and white shown.
  EXPECT_EQ(buttons(), QStringList({"red+", "blue+ hidden", "yellow+", "orange+ hidden", "green+", "purple+ hidden",
                                    "white+", "colour 7+"}));
  // Blue is hidden in the patch but its button is still checked: the patch's setting is only
  // reported, while the button decides what is drawn.
  EXPECT_EQ(Child<QToolButton>("ButtonColour1").toolTip(), "blue: no cables, hidden in the patch; drawn here all the same");
  EXPECT_EQ(Child<QToolButton>("ButtonColour7").toolTip(), "colour 7: 1 cable");
  // The toggles stay.
  QTest::mouseClick(&Child<QToolButton>("ButtonColour7"), Qt::LeftButton);
  EXPECT_FALSE(form.Drawing().Content().CablesByColour[7][0]->isVisible());

  // This patch has no cable of colour 7, so the eighth button goes away again and the marks of the
  // last file with it.
  form.OpenPatch(Lib("a.pch2"));
  EXPECT_EQ(buttons(), allShown) << "every colour, with or without cables";
  EXPECT_EQ(Child<QToolButton>("ButtonColour0").toolTip(), "red: 2 cables");
}

// A file that does not load is listed with the cause the command line gives.
TEST_F(ViewsTest, TheLibraryListsWhyAFileFailed) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.OpenLibraryFolder(Lib(""));
  WaitForListing(form);
  const QAbstractItemModel& list = *Child<QTableView>("TableLibrary").model();
  // The order of the rows is not assumed. If the file is not listed, the loop ends at rowCount()
  // and the assertion stops the test before it reads a row that is not there.
  int row = 0;
  while (row < list.rowCount() && list.index(row, 0).data().toString() != "bad.pch2") ++row;
  ASSERT_LT(row, list.rowCount());
  EXPECT_EQ(list.index(row, 1).data().toString(), "failed");
  QString status = list.index(row, 4).data().toString();
  // Skipping empty parts drops the piece after the final line break, so the last entry is the line
  // with the cause.
  QStringList cause = DisplayText(fixtures::Patchscope(60, {"dump", Lib("bad.pch2")}).Err).split('\n', Qt::SkipEmptyParts);
  // The command line puts its own name and the file's in front. The list has the file in its row
  // and gives only what follows.
  EXPECT_EQ(cause.constLast(), DisplayText("patchscope: " + Lib("bad.pch2") + ": ") + status);
  EXPECT_EQ(list.index(row, 4).data(Qt::ToolTipRole).toString(), status) << "the whole cause on hover";
}

// Needs no window, as the size is worked out from the screen alone. Both limits must be met: 1199
// is too narrow even at a height of 1000, and 1200 by 956 is one pixel too low, so 1200 by 957 is
// the first to get the larger size.
TEST(FirstSize, TheDesignSizeOnlyWhereTheScreenHasNoRoomForMore) {
  const QSize design(676, 558), roomy(1180, 720);
  const struct {
    QSize Screen;
    QSize Expected;
  } rows[] = {{{800, 600}, design},   {{1366, 728}, design},  {{1199, 1000}, design},
              {{1200, 956}, design},  {{1200, 957}, roomy},   {{1920, 1040}, roomy}};
  for (const auto& row : rows) EXPECT_EQ(TFormMain::FirstSize(row.Screen), row.Expected) << row.Screen.width();
}

// At its first size on a large screen the window shows the whole list beside the drawing.
TEST_F(ViewsTest, AtTheFirstSizeOfALargeScreenTheListShowsEveryColumn) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  form.resize(TFormMain::FirstSize({1920, 1040}));
  form.OpenLibraryFolder(Lib(""));
  WaitForListing(form);
  // Selecting a file brings up the drawing beside the list, which takes room from it; the columns
  // are measured only after that.
  form.Library().SelectShown(0);
  QCoreApplication::processEvents();
  auto& table = Child<QTableView>("TableLibrary");
  const QHeaderView& header = *table.horizontalHeader();
  // The right edge of each column must lie within the viewport, so the list needs no sideways
  // scrolling.
  for (int column = 0; column < 5; ++column)
    EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), table.viewport()->width()) << column;
  // Every text but the status, which may be long and shows whole on hover, fits its column.
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < table.model()->rowCount(); ++row) {
      QString text = table.model()->index(row, column).data().toString();
      // The comparison is strict, so a text that fills its column to the last pixel does not pass.
      EXPECT_LT(table.fontMetrics().horizontalAdvance(text), header.sectionSize(column)) << text.toStdString();
    }
  EXPECT_GE(header.sectionSize(4), 100);
  EXPECT_GE(form.Drawing().width(), 500);
}

TEST_F(ViewsTest, SaveSheetWritesTheFilesPage) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  std::string reason;
  // Before a file is opened there is nothing to save, and the call says so by returning false.
  EXPECT_FALSE(form.Drawing().SaveSheet((Folder / "none.html").string(), reason));
  form.OpenPatch(Lib("a.pch2"));
  ASSERT_TRUE(form.Drawing().SaveSheet((Folder / "a.html").string(), reason)) << reason;
  fixtures::Bytes page = fixtures::ReadFile((Folder / "a.html").string());
  // The text compared is 15 characters long, so the first 15 bytes are enough to tell that a page
  // was written.
  EXPECT_EQ(std::string(page.begin(), page.begin() + 15), "<!DOCTYPE html>");
}

TEST_F(ViewsTest, TheLibraryFolderIsRememberedAndADroppedFolderIsListed) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Lib("sub")))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  // The same drop that opens a file goes to the library when it names a folder.
  EXPECT_EQ(form.View(), TWindowView::Library);
  EXPECT_EQ(form.Library().Folder(), Lib("sub"));
  WaitForListing(form);
  EXPECT_EQ(form.Library().EntryCount(), 2);
  // The folder is stored on closing, in a section of its own, so that the defaults keep their
  // keys.
  form.close();
  EXPECT_NE(ReadSettings().find("[library]\nFolder=" + Lib("sub") + "\n"), std::string::npos) << ReadSettings();
  // The specified section is as it was.
  EXPECT_NE(ReadSettings().find("[defaults]\nPatchName="), std::string::npos);

  // Nothing asks this window for a folder: it takes the stored one and begins the listing by
  // itself.
  TFormMain& again = OpenWindow(CopyOfProjectKnowledge());
  EXPECT_EQ(again.Library().Folder(), Lib("sub"));
  WaitForListing(again);
  EXPECT_EQ(again.Library().EntryCount(), 2);
}

TEST_F(ViewsTest, F9DumpsFromEveryView) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  // Sets only the name. The report and the drawing checked below come from the key.
  form.SetPatchName(Lib("a.pch2"));
  form.ShowView(TWindowView::Drawing);
  form.Drawing().View().setFocus();
  // The key goes to the graphics view, which has the focus here, so the window must catch F9
  // wherever the focus is.
  QTest::keyClick(&form.Drawing().View(), Qt::Key_F9);
  EXPECT_EQ(MemoLines().first(), "Patch");
  EXPECT_EQ(form.Drawing().Content().Modules.size(), 3u);
}

}  // namespace
}  // namespace ps::testing
