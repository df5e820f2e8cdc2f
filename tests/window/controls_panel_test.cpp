// The Controls panel beside the drawing: what a patch and a performance give their player, as the
// sheet's Controls section says it, what could not be read, and the links from a control to its
// module.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>

#include "WindowTestSupport.h"
#include "support/ControlsPatch.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/SmallChunkRecords.h"
#include "window/ControlsHtml.h"
#include "window/PatchView.h"

namespace ps::testing {
namespace {

class ControlsPanelTest : public WindowTest {
protected:
  TFormMain& Open(const fixtures::Bytes& file, const char* name = "controls.pch2") {
    std::string path = (Folder / name).string();
    fixtures::WriteFile(path, file);
    TFormMain& form = Form ? *Form : OpenWindow(CopyOfProjectKnowledge(true));
    form.resize(1400, 800);
    form.ShowView(TWindowView::Drawing);
    form.OpenPatch(path);
    QCoreApplication::processEvents();
    return form;
  }
  QString PanelText() { return Child<QTextBrowser>("TextControls").toPlainText(); }
  // Every row of the panel's tables, its cells' texts joined by " | ".
  QStringList Rows() {
    QStringList rows;
    for (QTextFrame* frame : Child<QTextBrowser>("TextControls").document()->rootFrame()->childFrames()) {
      auto* table = qobject_cast<QTextTable*>(frame);
      if (table == nullptr) continue;
      for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
          QTextTableCell cell = table->cellAt(r, c);
          QTextCursor cursor = cell.firstCursorPosition();
          cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
          // A line break in a cell as a new line.
          cells.append(cursor.selectedText().replace(QChar::LineSeparator, QLatin1Char('\n')));
        }
        rows.append(cells.join(" | "));
      }
    }
    return rows;
  }
  // Clicks the first link to the module, as the reader would.
  void ClickLink(const TModuleLink& link) {
    auto& text = Child<QTextBrowser>("TextControls");
    QString href = ModuleLinkUrl(link).toString();
    for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        if (fragment.fragment().charFormat().anchorHref() != href) continue;
        QTextCursor cursor(text.document());
        cursor.setPosition(fragment.fragment().position() + 1);
        text.setTextCursor(cursor);
        text.ensureCursorVisible();
        QTest::mouseClick(text.viewport(), Qt::LeftButton, Qt::NoModifier, text.cursorRect().center());
        return;
      }
    FAIL() << "no link " << href.toStdString();
  }
  // The module block at the report's caret: its area and index, as the report names them.
  std::pair<QString, int> BlockAtCaret() {
    auto& memo = Child<QPlainTextEdit>("MemoDebug");
    QString area;
    for (QTextBlock block = memo.textCursor().block(); block.isValid(); block = block.previous())
      if (block.text().trimmed().startsWith("Location    = ")) {
        area = block.text().trimmed().mid(14);
        break;
      }
    for (QTextBlock field = memo.textCursor().block(); field.isValid(); field = field.next())
      if (field.text().trimmed().startsWith("ModuleIndex = ")) return {area, field.text().trimmed().mid(14).toInt()};
    return {area, -1};
  }
};

TEST_F(ControlsPanelTest, APatchsControlsAreShownAsTheSheetShowsThem) {
  Open(fixtures::TControlsPatch().File());
  EXPECT_TRUE(Child<QWidget>("PanelControls").isVisible());
  QStringList rows = Rows();
  // A page's grid: its eight knobs down, its three rows across; a knob of a module the patch lacks
  // marked so. The pages without a knob are named in a line.
  for (const char* row : {
           "A | A1 | A2 | A3",
           "1 | 0 OscB (Osc) Coarse +0 +0 |  | ",
           "2 | 1 2-Out (Speakers) Dest Out 1/2 |  | ",
           "8 |  |  | 23 Gain Volume -7.7 dB",
           "B | B1 | B2 | B3",
           "1 | 24 not found not found |  | ",
           "7 | Gain Volume -7.7 dB",
           "17 | Misc Octave shift 0",
           "1 | OscB (Osc) Fine +0",
           "1 | Wheel, dial 0, mode Wheel\n1, 2, 3, 4, 5, 6, 7, 8, init: OscB (Osc) Coarse +20",
           "2 | Vel, dial 0, mode Vel\n1: 2-Out (Speakers) Dest -10",
           "8 | G.Wh 2, dial 0, mode Knob",
           "init | volume -7.7 dB, glide off, bend on 2 semi, vibrato off, arpeggiator off, octave shift 0, sustain pedal on",
       })
    EXPECT_TRUE(rows.contains(QString::fromUtf8(row))) << row << "\n" << rows.join("\n").toStdString();
  EXPECT_EQ(rows.filter(QRegularExpression("^[1-8] \\| (\\d+ [^|]*)? \\| (\\d+ [^|]*)? \\| ")).size(), 16) << "two pages";
  QString text = PanelText();
  EXPECT_TRUE(text.contains("No knob is assigned on pages C, D, E.")) << text.toStdString();
  EXPECT_TRUE(text.contains("Last notes\nE4 64 velocity 0/0, E4 64 velocity 0/0")) << text.toStdString();
  EXPECT_FALSE(text.contains("could not be read"));
  EXPECT_FALSE(text.contains("Performance"));

  // The drawing beside the library list has no room for the panel.
  TFormMain& form = *Form;
  auto& panel = Child<QWidget>("PanelControls");
  form.ShowView(TWindowView::Library);
  EXPECT_FALSE(panel.isVisibleTo(&form.Drawing()));
  form.ShowView(TWindowView::Drawing);
  EXPECT_TRUE(panel.isVisible());

  // A patch with none of the parts leaves the panel hidden.
  Open(fixtures::ExamplePatchFile(), "plain.pch2");
  EXPECT_FALSE(Child<QWidget>("PanelControls").isVisible());
  EXPECT_EQ(PanelText(), "");
}

// A chunk cut short says so and shows what was read; a part the file lacks is left out.
TEST_F(ControlsPanelTest, WhatCouldNotBeReadIsSaidAndAbsentPartsAreLeftOut) {
  fixtures::TControlsPatch example;
  std::vector<fixtures::Bytes> chunks = example.Chunks();
  chunks[10] = fixtures::CutChunk(chunks[10], 3);
  chunks[11] = fixtures::CutChunk(chunks[11], 6);
  chunks.erase(chunks.begin() + 3);  // the notes
  Open(fixtures::PatchFile("", 23, 0, chunks));
  QString text = PanelText();
  EXPECT_TRUE(text.contains("The knob assignments could not be read past byte 5 of their chunk; what was read is shown."))
      << text.toStdString();
  EXPECT_TRUE(text.contains("No knob is assigned."));
  EXPECT_TRUE(text.contains("The controller assignments could not be read past byte 9 of their chunk"));
  EXPECT_TRUE(Rows().contains("7 | Gain Volume -7.7 dB"));
  EXPECT_FALSE(Rows().contains("17 | Misc Octave shift 0"));
  EXPECT_FALSE(text.contains("Last notes"));
}

// A click on a control's module shows the module's block of the report, as a click on the module
// in the drawing does.
TEST_F(ControlsPanelTest, AClickOnAControlsModuleShowsItsBlock) {
  TFormMain& form = Open(fixtures::TControlsPatch().File());
  ClickLink({0, 1, 3});
  ASSERT_EQ(form.View(), TWindowView::Report);
  EXPECT_EQ(BlockAtCaret(), std::make_pair(QString("VA"), 3));
}

TEST_F(ControlsPanelTest, APerformanceShowsItsSlotsAndGlobalKnobs) {
  TFormMain& form = Open(fixtures::TControlsPerformance().File(), "live.prf2");
  QString text = PanelText();
  EXPECT_TRUE(text.contains("Selected slot B; key ranges not in use; master clock 120 BPM, stopped.")) << text.toStdString();
  QStringList rows = Rows();
  for (const char* row :
       {"A | Slot A\nenabled on, keyboard on, hold off, bank / patch 0 / 0, keys C-1 \u2013 G9 0 .. 127",
        "D | Slot D\nenabled off, keyboard on, hold off, bank / patch 0 / 0, keys C2 \u2013 C4 36 .. 60",
        "1 | 0 slot A: OscB (Slot A) Coarse +0 +0 |  | ", "2 | 1 slot C: OscB (Slot C) Fine +0 |  | "})
    EXPECT_TRUE(rows.contains(QString::fromUtf8(row))) << row << "\n" << rows.join("\n").toStdString();
  EXPECT_TRUE(text.contains("Global knobs"));
  EXPECT_TRUE(text.contains("No knob is assigned on pages B, C, D, E."));
  // A global knob of another slot shows that slot, then its module's block in that slot's report.
  EXPECT_EQ(form.Drawing().Slot(), 0);
  ClickLink({2, 1, 1});
  EXPECT_EQ(form.Drawing().Slot(), 2);
  ASSERT_EQ(form.View(), TWindowView::Report);
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  QString slot;
  for (QTextBlock block = memo.textCursor().block(); block.isValid() && slot.isEmpty(); block = block.previous())
    if (block.text().trimmed().startsWith("Slot ") && block.next().text().trimmed() == "[") slot = block.text().trimmed();
  EXPECT_EQ(slot, "Slot C");
}

}  // namespace
}  // namespace ps::testing
