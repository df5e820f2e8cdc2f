// The window's layout, its settings file, the option boxes and the font size buttons.
#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "WindowTestSupport.h"

namespace ps::testing {
namespace {

// The expected limits are taken from the screen in use, so they hold on whatever screen the tests
// run.
QSize ScreenSize() { return QGuiApplication::primaryScreen()->size(); }

TEST_F(WindowTest, FirstStartWithoutSettingsFile) {
  TFormMain& form = OpenWindow();
  EXPECT_EQ(form.pos(), QPoint(4, 197));
  EXPECT_EQ(form.size(), QSize(676, 558));
  EXPECT_EQ(form.objectName(), "FormMain");
  EXPECT_EQ(form.windowTitle(), "FormMain");
  EXPECT_FALSE(form.DumpBinary());
  EXPECT_FALSE(form.DumpKnowledge());
  EXPECT_FALSE(Child<QCheckBox>("CheckBoxDumpBinary").isChecked());
  EXPECT_FALSE(Child<QCheckBox>("CheckBoxDumpKnowledge").isChecked());
  // The field shows a hint while the name is empty, so the hint must never be taken for a file
  // name.
  EXPECT_EQ(form.PatchName(), "");
  EXPECT_EQ(Child<QLineEdit>("EditPatchName").text(), "Click browse button to navigate");
  EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").toPlainText(), "");
  EXPECT_EQ(form.FontSize(), 0);
  // QFontInfo describes the font really in use, where QFont would only repeat the request. With
  // FontSize() at 0 the text area has a size in pixels; a chosen size is in points.
  QFontInfo memoFont(Child<QPlainTextEdit>("MemoDebug").font());
  EXPECT_EQ(memoFont.pixelSize(), 11);
  EXPECT_TRUE(memoFont.fixedPitch()) << memoFont.family().toStdString();
  EXPECT_EQ(form.font().pointSize(), 8);
  // isVisibleTo() asks whether the control would show if the form did, so the answer does not
  // depend on the form being on screen.
  EXPECT_FALSE(Child<QPushButton>("BitBtnDumpParameterKnowledge").isVisibleTo(&form));
  EXPECT_FALSE(Child<QToolButton>("SpeedButton3").isVisibleTo(&form));
  EXPECT_TRUE(Child<QPushButton>("BitBtnDoIt").isVisibleTo(&form));
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThemWithTheirCaptions) {
  TFormMain& form = OpenWindow();
  struct Row {
    const char* Name;
    QRect Geometry;
    const char* Caption;
    bool Blue;
  };
  // Positions count from each control's own parent: BitBtnexit at x 53 lies in Panel1, which
  // itself stands at the right end of the top panel.
  const Row rows[] = {
      {"BitBtnBrowseInputFile", {2, 0, 75, 20}, "&Patch ...    [F2]", true},
      {"BitBtnDoIt", {3, 24, 75, 22}, "&Info dump [F9]", true},
      {"BitBtnMakeHtml", {80, 24, 75, 22}, "&Make HTML", true},
      {"BitBtnDumpParameterKnowledge", {156, 24, 75, 22}, "Param &dump", true},
      {"CheckBoxDumpBinary", {236, 26, 89, 17}, "Dump binary", false},
      {"CheckBoxDumpKnowledge", {325, 26, 113, 17}, "Dump knowledge", false},
      {"SpeedButton3", {440, 24, 73, 22}, "!! REGEN !!", false},
      {"SpeedButton2", {0, 2, 25, 22}, "--", true},
      {"SpeedButton1", {27, 2, 25, 22}, "+", true},
      {"BitBtnexit", {53, 2, 45, 22}, "E&xit", true},
  };
  for (const Row& row : rows) {
    auto& button = Child<QAbstractButton>(row.Name);
    EXPECT_EQ(button.geometry(), row.Geometry) << row.Name;
    EXPECT_EQ(button.text(), row.Caption) << row.Name;
    // Compares two truth values, so a button that should not be blue fails if it is.
    EXPECT_EQ(button.palette().color(QPalette::ButtonText) == QColor(Qt::blue), row.Blue) << row.Name;
  }
  EXPECT_EQ(Child<QLineEdit>("EditPatchName").parentWidget(), &Child<QFrame>("PanelAddress"));
  EXPECT_EQ(Child<QPushButton>("BitBtnexit").parentWidget(), &Child<QFrame>("Panel1"));
  EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").parentWidget(), &Child<QFrame>("PanelInfo"));
  EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").minimumWidth(), 550);
  EXPECT_NE(form.findChild<QObject*>("OpenDialog"), nullptr);
}

TEST_F(WindowTest, PanelsFollowTheWindowAndTheFieldEndsTwoPixelsShort) {
  TFormMain& form = OpenWindow();
  // The narrowest allowed width is among the sizes, since there the controls are nearest to each
  // other.
  for (QSize size : {QSize(676, 558), QSize(760, 480), QSize(form.minimumWidth(), 300)}) {
    form.resize(size);
    // Resizing may leave layout work in the event queue, so it is run before any geometry is read.
    QCoreApplication::processEvents();
    auto& top = Child<QFrame>("PanelTop");
    auto& address = Child<QFrame>("PanelAddress");
    auto& info = Child<QFrame>("PanelInfo");
    EXPECT_EQ(top.geometry(), QRect(0, 0, size.width(), 47));
    EXPECT_EQ(address.width(), top.contentsRect().width());
    EXPECT_EQ(address.height(), 21);
    // The field starts at 80 and is 82 narrower than its panel, so it ends 2 pixels before the
    // edge: in a panel 676 wide it is 594 wide and ends at 674.
    EXPECT_EQ(Child<QLineEdit>("EditPatchName").geometry(), QRect(80, 0, address.width() - 82, 21));
    QRect panel1 = Child<QFrame>("Panel1").geometry();
    EXPECT_EQ(panel1.size(), QSize(100, 24));
    EXPECT_EQ(panel1.right(), top.contentsRect().right());
    // The information panel takes all that the 47 pixels of the top panel leave, so a window 558
    // high gives it 511.
    EXPECT_EQ(info.geometry(), QRect(0, 47, size.width(), size.height() - 47));
    EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").geometry(), info.contentsRect());
  }
}

TEST_F(WindowTest, StoredSettingsAreAppliedAndClampedToTheScreenAndTheLayout) {
  const QSize screen = ScreenSize();
  // Each call opens a window. The rows below call it while they are built, before the first
  // WriteSettings() of this test, so stored sizes do not affect the minimum.
  auto MinimumSize = [&] { return OpenWindow().minimumSize(); };
  // The memo at its minimum width, its scroll bars and the top panel.
  EXPECT_GE(MinimumSize().width(), 550);
  EXPECT_GT(MinimumSize().height(), 47);
  EXPECT_LE(MinimumSize().height(), 200);
  struct Row {
    std::string Text;
    QRect Bounds;
  };
  // A negative position becomes 0 and a size of 3000 is cut to the screen, but a position of 5000
  // is kept as it is. Section and key names match in any case. Missing keys and the values "x", ""
  // and "1e3" fall back to the defaults, and the Height under [other] does not count.
  const Row rows[] = {
      {"[defaults]\nLeft=-20\nTop=-1\nWidth=3000\nHeight=3000\n", {0, 0, screen.width(), screen.height()}},
      {"[defaults]\nLeft=5000\nTop=4000\nWidth=700\nHeight=200\n", {5000, 4000, 700, 200}},
      // Below the layout's minimum.
      {"[defaults]\nLeft=5\nTop=6\nWidth=30\nHeight=20\n", {5, 6, MinimumSize().width(), MinimumSize().height()}},
      {"[DEFAULTS]\nleft=10\nTOP=20\n", {10, 20, 676, 558}},
      {"[defaults]\nLeft=x\nTop=\nWidth=1e3\n[other]\nHeight=100\n", {4, 197, 676, 558}},
  };
  for (const Row& row : rows) {
    // The window reads its settings as it opens, so they must be written first.
    WriteSettings(row.Text);
    TFormMain& form = OpenWindow();
    EXPECT_EQ(QRect(form.pos(), form.size()), row.Bounds) << row.Text;
  }

  // Any of the two boxes may hold more than 0 or 1 here: 7 counts as on.
  WriteSettings("[defaults]\nPatchName=some/file.pch2\nFontSize=12\nDumpBinary=1\nDumpKnowledge=7\n");
  TFormMain& form = OpenWindow();
  EXPECT_EQ(form.PatchName(), "some/file.pch2");
  EXPECT_EQ(Child<QLineEdit>("EditPatchName").text(), "some/file.pch2");
  EXPECT_EQ(form.FontSize(), 12);
  EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").font().pointSize(), 12);
  EXPECT_TRUE(Child<QCheckBox>("CheckBoxDumpBinary").isChecked());
  EXPECT_TRUE(Child<QCheckBox>("CheckBoxDumpKnowledge").isChecked());
  EXPECT_TRUE(form.DumpBinary() && form.DumpKnowledge());
}

TEST_F(WindowTest, ClosingRewritesTheDefaultsInKeyOrderAndKeepsOtherSections) {
  // The old section has another spelling, an unknown key and only one known key. On closing it is
  // dropped and written anew at the end: Obsolete goes, Left=30 survives because the window took
  // it over, and the rest comes from the window. The comment and the spaces in "keep = this" stay
  // untouched.
  WriteSettings("; mine\n[Defaults]\nObsolete=1\nLeft=30\n\n[other]\nkeep = this\n");
  TFormMain& form = OpenWindow();
  QTest::mouseClick(&Child<QCheckBox>("CheckBoxDumpKnowledge"), Qt::LeftButton);
  form.SetPatchName("a b.pch2");
  form.SetFontSize(11);
  QTest::mouseClick(&Child<QPushButton>("BitBtnexit"), Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadSettings(),
            "; mine\n"
            "[other]\n"
            "keep = this\n"
            "\n"
            "[defaults]\n"
            "PatchName=a b.pch2\n"
            "FontSize=11\n"
            "Left=30\n"
            "Top=197\n"
            "Width=676\n"
            "Height=558\n"
            "DumpBinary=0\n"
            "DumpKnowledge=1\n");

  // Reads back what the first window wrote, so a value that is saved in a form the reader does not
  // accept shows up here.
  TFormMain& again = OpenWindow();
  EXPECT_EQ(again.PatchName(), "a b.pch2");
  EXPECT_EQ(again.FontSize(), 11);
  EXPECT_TRUE(again.DumpKnowledge());
  EXPECT_EQ(again.pos(), QPoint(30, 197));
}

TEST_F(WindowTest, SettingsGoIntoAFolderMadeForThem) {
  // As in a configuration folder that the first start of the window finds missing.
  SettingsFileName = (Folder / "config" / "patchscope" / "patchscope-gui.INI").string();
  // Neither "config" nor "patchscope" has been made by this test, so both levels must be created
  // when the file is saved.
  OpenWindow().close();
  EXPECT_NE(ReadSettings().find("[defaults]"), std::string::npos);
}

TEST_F(WindowTest, SettingsFileThatCannotBeWrittenOrReadIsReportedOnStandardError) {
  // An ordinary file stands where a folder is needed, so no folder can be made there, whatever
  // rights the user has.
  std::ofstream(Folder / "not a folder") << "x";
  SettingsFileName = (Folder / "not a folder" / "patchscope-gui.INI").string();
  TFormMain& form = OpenWindow();
  ::testing::internal::CaptureStderr();
  // Only the closing is captured, since that is when the settings are written.
  form.close();
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("could not write the settings file '" + SettingsFileName + "'"), std::string::npos)
      << written;

  SettingsFileName = (Folder / "info").string();
  ::testing::internal::CaptureStderr();
  // Reading happens while the window opens, so that call is captured. The window still comes up,
  // at its default size.
  TFormMain& opened = OpenWindow();
  std::string read = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(read.find("could not read the settings file"), std::string::npos) << read;
  EXPECT_EQ(opened.size(), QSize(676, 558));
}

TEST_F(WindowTest, FontButtonsStepBetweenFourAndTwenty) {
  // Every row sets its own start, so none depends on the one before: 19 steps up to 20 and 20
  // stays, 5 steps down to 4 and 4 stays.
  struct Row {
    int Start;
    const char* Button;
    int Expected;
  };
  // With no size chosen (0) the buttons start from the design font's 8 points.
  const Row rows[] = {{0, "SpeedButton1", 9}, {0, "SpeedButton2", 7},  {19, "SpeedButton1", 20},
                      {20, "SpeedButton1", 20}, {5, "SpeedButton2", 4}, {4, "SpeedButton2", 4}};
  TFormMain& form = OpenWindow();
  for (const Row& row : rows) {
    form.SetFontSize(row.Start);
    QTest::mouseClick(&Child<QToolButton>(row.Button), Qt::LeftButton);
    EXPECT_EQ(form.FontSize(), row.Expected) << row.Start << " " << row.Button;
    EXPECT_EQ(Child<QPlainTextEdit>("MemoDebug").font().pointSize(), row.Expected) << row.Start << " " << row.Button;
  }
}

TEST_F(WindowTest, OptionBoxesAndOptionsAgree) {
  TFormMain& form = OpenWindow();
  auto& binary = Child<QCheckBox>("CheckBoxDumpBinary");
  auto& knowledge = Child<QCheckBox>("CheckBoxDumpKnowledge");
  // Clicks test the way from box to option. Binary is clicked twice with a knowledge click
  // between, so each box must change its own option alone.
  QTest::mouseClick(&binary, Qt::LeftButton);
  EXPECT_TRUE(form.DumpBinary());
  EXPECT_FALSE(form.DumpKnowledge());
  QTest::mouseClick(&knowledge, Qt::LeftButton);
  QTest::mouseClick(&binary, Qt::LeftButton);
  EXPECT_FALSE(form.DumpBinary());
  EXPECT_TRUE(form.DumpKnowledge());

  // Now the other way, from option to box. Both values are the opposite of what the clicks left,
  // so a setter that ignores its box fails.
  form.SetDumpBinary(true);
  form.SetDumpKnowledge(false);
  EXPECT_TRUE(binary.isChecked());
  EXPECT_FALSE(knowledge.isChecked());
}

}  // namespace
}  // namespace ps::testing
