// The keys and buttons that run commands, and what the commands leave in the text area.
#include <sys/stat.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "WindowTestSupport.h"
#include "common/AppEnvironment.h"
#include "support/FixtureWriter.h"
#include "support/FileFixtures.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "window/PatchView.h"
#include "window/TextConversion.h"

namespace ps::testing {
namespace {

namespace fs = std::filesystem;

// Both folders are relative to the directory the tests run in. The corpus test skips itself when a
// file it needs from them is absent, so a run from elsewhere shows as a skip and not as a failure.
const char* const CorpusFolder = "../shared/corpus";
const char* const GoldenFolder = "../shared/golden";

// Gives the whole text an aborted dump leaves. Tests compare it with all of MemoLines(), so an
// extra line, a lost line or another order fails too.
QStringList MissingKnowledgeLines(const std::string& infoDirectory) {
  return {DisplayText("Can't find moduleKnowledge file : '" + JoinPath(infoDirectory, "module_table.txt") + "', or"),
          DisplayText("can't find paramKnowledge file : '" + JoinPath(infoDirectory, "param_table.txt") +
                      "', operation aborted"),
          "Exception : Operation aborted"};
}

// Counts the F9 presses that reach a control.
class TKeyCounter : public QObject {
public:
  // Always returns false, so Qt passes the event on to the watched control; returning true would
  // swallow the key this class is there to observe.
  bool eventFilter(QObject*, QEvent* event) override {
    // The cast is valid only for key events, so the type is tested first and && keeps the cast
    // from running on other events.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) ++Count;
    return false;
  }
  // Never reset: a test notes the value before a key press and expects one more after it.
  int Count = 0;
};

// An empty module_table.txt is put in place first, and the expected text still names both files.
TEST_F(WindowTest, MissingKnowledgeFileShowsBothNamesAndTheAbort) {
  std::ofstream(fs::path(EmptyInfoDirectory) / "module_table.txt") << "";
  OpenWindow();
  QTest::mouseClick(&Child<QPushButton>("BitBtnDoIt"), Qt::LeftButton);
  EXPECT_EQ(MemoLines(), MissingKnowledgeLines(EmptyInfoDirectory));
}

// All commands run in turn on one window, so each row first fills the text area with a marker. A
// command that appended to the old text, instead of replacing it, would leave "earlier text" in
// front of the expected lines.
TEST_F(WindowTest, EveryButtonRunsItsCommand) {
  OpenWindow();
  QStringList aborted = MissingKnowledgeLines(EmptyInfoDirectory);
  struct Row {
    const char* Button;
    QStringList Lines;
  };
  // The HTML commands write "Done" even after the abort, so that word alone does not show that a
  // page was made.
  const Row rows[] = {
      {"BitBtnDoIt", aborted},
      {"BitBtnMakeHtml", aborted + QStringList{"Done"}},
      {"SpeedButton3", aborted + QStringList{"Done"}},
      {"BitBtnDumpParameterKnowledge", {"Paramerer knowledge dumping not allowed, aborting"}},
  };
  for (const Row& row : rows) {
    Child<QPlainTextEdit>("MemoDebug").setPlainText("earlier text");
    // The two developer buttons are hidden; click() still runs them.
    Child<QAbstractButton>(row.Button).click();
    EXPECT_EQ(MemoLines(), row.Lines) << row.Button;
  }
  // With "Done" shown either way, only the missing file proves that the aborted commands wrote
  // nothing.
  EXPECT_FALSE(fs::exists(fs::path(EmptyInfoDirectory) / "module_table.html"));
}

TEST_F(WindowTest, MakeHtmlWritesBesideTheKnowledgeFiles) {
  // The page lands in the knowledge folder itself, so the test works on a copy and leaves the
  // project's own files as they are.
  std::string knowledge = CopyOfProjectKnowledge();
  OpenWindow(knowledge);
  QTest::mouseClick(&Child<QPushButton>("BitBtnMakeHtml"), Qt::LeftButton);
  EXPECT_EQ(MemoLines().constLast(), "Done");
  // "Done" also ends an aborted run, so the test looks for an exception line and for a page with
  // content as well.
  EXPECT_FALSE(Child<QPlainTextEdit>("MemoDebug").toPlainText().contains("Exception"));
  EXPECT_GT(fs::file_size(fs::path(knowledge) / "module_table.html"), 0u);
}

// An installed program has no folder of its own to write into: it asks where, starting in the
// current folder, then in the folder last used, which the settings keep.
TEST_F(WindowTest, MakeHtmlOfAnInstalledProgramAsksWhereAndRemembersTheFolder) {
  std::string knowledge = CopyOfProjectKnowledge();
  // Only the folder is made, not the page: by default Qt's save dialog asks before it replaces an
  // existing file, and that would be a second box to answer.
  fs::create_directories(Folder / "documents");
  std::string chosen = (Folder / "documents" / "reference.html").string();
  // Filled while the dialog is open and read after the click has returned, when the dialog can no
  // longer be asked. Both answers below write to it, so each check sees the latest dialog.
  struct {
    QString Directory;
    QString File;
  } seen;
  auto save = [&](QFileDialog& dialog) {
    // The folder and name on offer must be read before selectFile() puts the chosen name in their
    // place.
    seen = {dialog.directory().absolutePath(), dialog.selectedFiles().value(0)};
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    dialog.selectFile(FileNameToQString(chosen));
    // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so
    // through the base it still runs the file dialog's own version.
    static_cast<QDialog&>(dialog).accept();
  };
  auto cancel = [&](QFileDialog& dialog) {
    seen = {dialog.directory().absolutePath(), dialog.selectedFiles().value(0)};
    dialog.reject();
  };

  OpenInstalledWindow(knowledge);
  {
    // The answer must be in place before the click, because a modal dialog keeps the click from
    // returning until somebody closes it.
    TModalAnswer<QFileDialog> answer(save);
    QTest::mouseClick(&Child<QPushButton>("BitBtnMakeHtml"), Qt::LeftButton);
    EXPECT_EQ(answer.Count, 1);
  }
  EXPECT_EQ(seen.Directory, FileNameToQString(fs::current_path().string()));
  EXPECT_TRUE(seen.File.endsWith("/module_table.html")) << seen.File.toStdString();
  EXPECT_EQ(MemoLines().constLast(), "Done");
  EXPECT_GT(fs::file_size(chosen), 0u);
  // The page went to the chosen place only, unlike the test above, where it lands beside the
  // knowledge files.
  EXPECT_FALSE(fs::exists(fs::path(knowledge) / "module_table.html"));
  // Closing the window writes the settings. The text searched for runs from the section name to
  // the line end, so a longer path or a key in another section does not match.
  Form->close();
  EXPECT_NE(ReadSettings().find("[html]\nFolder=" + (Folder / "documents").string() + "\n"), std::string::npos)
      << ReadSettings();

  // A second window can know the folder only from the settings file, which is what the check of
  // seen.Directory relies on.
  OpenInstalledWindow(knowledge);
  Child<QPlainTextEdit>("MemoDebug").setPlainText("earlier");
  {
    TModalAnswer<QFileDialog> answer(cancel);
    QTest::mouseClick(&Child<QPushButton>("BitBtnMakeHtml"), Qt::LeftButton);
    EXPECT_EQ(answer.Count, 1);
  }
  EXPECT_EQ(seen.Directory, FileNameToQString((Folder / "documents").string()));
  EXPECT_EQ(MemoLines(), QStringList{"earlier"}) << "a cancelled dialog makes nothing";
}

TEST_F(WindowTest, TypedPathAndF9RunTheDumpOnceAndTheKeyStillReachesTheField) {
  TFormMain& form = OpenWindow();
  auto& field = Child<QLineEdit>("EditPatchName");
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  field.setFocus();
  field.clear();
  QTest::keyClicks(&field, "abc");
  EXPECT_EQ(form.PatchName(), "abc");
  // The caret goes between "a" and "b", so the typed X gives "aXbc" with the caret at 2. If the
  // window wrote the text back into the field on each change, the caret would jump to the end, at
  // 4.
  field.setCursorPosition(1);
  QTest::keyClicks(&field, "X");
  EXPECT_EQ(form.PatchName(), "aXbc");
  EXPECT_EQ(field.cursorPosition(), 2) << "typing keeps the caret where it is";

  // One click on the button, counted in changes of the text area, is what one F9 must give.
  QSignalSpy changes(&memo, &QPlainTextEdit::textChanged);
  QTest::mouseClick(&Child<QPushButton>("BitBtnDoIt"), Qt::LeftButton);
  qsizetype perDump = changes.count();
  // A count of 0 would make the later comparisons empty, since a key that did nothing would then
  // match the button too.
  ASSERT_GT(perDump, 0);
  field.setFocus();

  TKeyCounter counter;
  // An application-wide filter or a shortcut that consumed F9 would act before the field's own
  // filters, so this count rises only when the key is really delivered to the field.
  field.installEventFilter(&counter);
  struct Row {
    Qt::KeyboardModifiers Modifiers;
    bool Dumps;
  };
  // Plain F9 comes first and last, so the final row also shows that the presses with modifiers
  // have not upset the plain key.
  const Row rows[] = {{Qt::NoModifier, true},       {Qt::ControlModifier, false}, {Qt::ShiftModifier, false},
                      {Qt::AltModifier, false},     {Qt::NoModifier, true}};
  for (const Row& row : rows) {
    memo.setPlainText("before");
    // setPlainText() emits textChanged itself, so the spy is emptied after it and counts only what
    // the key causes.
    changes.clear();
    int reached = counter.Count;
    QTest::keyClick(&field, Qt::Key_F9, row.Modifiers);
    EXPECT_EQ(counter.Count, reached + 1) << "the key still reaches the focused field";
    if (row.Dumps) {
      // The same number of changes as one click means one dump; a key handled twice, by the window
      // and by the field, would give twice that number.
      EXPECT_EQ(changes.count(), perDump);
      EXPECT_EQ(MemoLines(), MissingKnowledgeLines(EmptyInfoDirectory));
    } else {
      EXPECT_EQ(changes.count(), 0) << row.Modifiers;
      EXPECT_EQ(memo.toPlainText(), "before");
    }
  }
  memo.setFocus();
  memo.setPlainText("before");
  QTest::keyClick(&memo, Qt::Key_F9);
  EXPECT_EQ(MemoLines(), MissingKnowledgeLines(EmptyInfoDirectory)) << "F9 works from the text area too";
  EXPECT_EQ(form.PatchName(), "aXbc");
}

// What the command line writes, as lines.
QStringList Lines(const std::string& text) {
  // Splitting "a\nb\n" gives "a", "b" and an empty string.
  QStringList lines = DisplayText(text).split(QLatin1Char('\n'));
  // Removes only the empty piece after the final line break: "a\n\n" keeps its blank line, and an
  // empty text gives an empty list.
  if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  return lines;
}

// The messages of a file that fails end in the line that says why, as the command line writes them
// on standard error; only the file whose one fault is its CRC asks whether to show it anyway.
TEST_F(WindowTest, AFileThatFailsShowsWhyAsTheCommandLineDoes) {
  std::string knowledge = CopyOfProjectKnowledge();
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. A window
  // that simply opened the name would hang instead of reporting.
  ASSERT_EQ(::mkfifo((Folder / "a pipe.pch2").c_str(), 0600), 0);
  fixtures::WriteFile((Folder / "damaged.pch2").string(), fixtures::DamagedPatchFile());
  fixtures::WriteFile((Folder / "no body.pch2").string(), fixtures::EmptyBodyFile());
  fixtures::WriteFile((Folder / "large.pch2").string(), fixtures::Bytes(102400, 'x'));
  const struct {
    const char* Name;
    bool Asks;
  } rows[] = {{"missing.pch2", false}, {"a pipe.pch2", false}, {"damaged.pch2", true},
              {"no body.pch2", false}, {"large.pch2", false}};
  TFormMain& form = OpenWindow(knowledge);
  QString question;
  // One answerer serves all rows and its count keeps growing, so each row compares it with the
  // value noted before its own file. Answering No leaves the failure messages in the text area for
  // the comparison.
  TModalAnswer<QMessageBox> no([&](QMessageBox& box) {
    question = box.text();
    box.button(QMessageBox::No)->click();
  });
  for (const auto& row : rows) {
    std::string file = (Folder / row.Name).string();
    int asked = no.Count;
    form.OpenPatch(file);
    // The expected text comes from running the command line on the same file and knowledge, so the
    // wording of the messages is not repeated here. The status is asserted first, because the
    // error text means something only if the run failed as planned.
    auto dump = fixtures::Patchscope(60, {"--info-dir", knowledge, "dump", file});
    ASSERT_EQ(dump.Status, 1) << row.Name;
    EXPECT_EQ(MemoLines(), Lines(dump.Err)) << row.Name;
    // Ties the last line to this very file, which the comparison above would not do if both sides
    // held the same unrelated text.
    EXPECT_EQ(MemoLines().constLast().startsWith(DisplayText("patchscope: " + file + ": ")), true) << row.Name;
    EXPECT_EQ(no.Count - asked, row.Asks ? 1 : 0) << row.Name;
    if (row.Asks) {
      EXPECT_EQ(question, MemoLines().constLast() + "\n\nShow it anyway?");
    }
  }
}

TEST_F(WindowTest, AFileWhoseOnlyFaultIsItsCrcIsShownWhenTheUserSaysSo) {
  std::string knowledge = CopyOfProjectKnowledge();
  std::string file = (Folder / "damaged.pch2").string();
  fixtures::WriteFile(file, fixtures::DamagedPatchFile());
  // With --ignore-crc the report goes to standard output, so Out is read here where the failing
  // runs use Err.
  QStringList report = Lines(fixtures::Patchscope(60, {"--info-dir", knowledge, "dump", "--ignore-crc", file}).Out);
  // Exactly one line must note the mismatch. Without this the comparison below could pass on a
  // report that says nothing of the fault.
  ASSERT_EQ(report.filter(QRegularExpression("^  CRC mismatch: stored 0x[0-9A-F]{4}, computed 0x[0-9A-F]{4}; "
                                             "decoded anyway$"))
                .size(),
            1)
      << report.join('\n').toStdString();

  TFormMain& form = OpenWindow(knowledge);
  {
    // Confined to this block so that it is gone before the next answerer, which says No, is set
    // up.
    TModalAnswer<QMessageBox> yes([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    form.OpenPatch(file);
    EXPECT_EQ(yes.Count, 1);
    EXPECT_EQ(MemoLines(), report);
    ASSERT_NE(form.OpenedFile().File(), nullptr);
    EXPECT_TRUE(form.OpenedFile().File()->Result.CrcIgnored);
    // Compares addresses: the drawing uses the very patch the opened file holds, not a second
    // decoding of it.
    EXPECT_EQ(form.Drawing().ShownPatch(), form.OpenedFile().File()->Patch);
  }
  // As --ignore-crc asks: no question.
  TModalAnswer<QMessageBox> none([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
  form.SetIgnoreCrc(true);
  // The marker makes sure the report compared below comes from this second dump and is not left
  // from the first.
  Child<QPlainTextEdit>("MemoDebug").setPlainText("earlier");
  form.InfoDump();
  EXPECT_EQ(none.Count, 0);
  EXPECT_EQ(MemoLines(), report);
}

// The program asks nothing of the damaged file with --ignore-crc, nor while a script takes its
// picture, so it gets as far as the picture.
TEST_F(WindowTest, TheProgramsIgnoreCrcOptionAndItsPicturesAskNothing) {
  std::string file = (Folder / "damaged.pch2").string();
  fixtures::WriteFile(file, fixtures::DamagedPatchFile());
  fixtures::TRunOptions options;
  options.TimeLimitSeconds = 60;
  // The offscreen platform lets the program run on a machine without a display.
  options.Environment = {"QT_QPA_PLATFORM=offscreen"};
  for (bool ignore : {true, false}) {
    // Each run has its own picture name, so the second cannot pass on the file the first one left.
    std::string picture = (Folder / (ignore ? "ignored.png" : "asked.png")).string();
    // Passes the test's own settings file, so the run does not depend on the settings of whoever
    // runs it.
    std::vector<std::string> arguments = {"--settings", SettingsFileName, "--screenshot", picture, file};
    if (ignore) arguments.insert(arguments.begin(), "--ignore-crc");
    auto run = fixtures::RunProgram("patchscope-gui", arguments, options);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(fs::exists(picture)) << picture;
  }
}

// Answers the next modal dialog with the given action once it shows.
void WhenDialogShows(std::function<void(QFileDialog&)> action) {
  // A zero timer fires when an event loop next runs, and that is the dialog's own loop. So this
  // must be called before the key or click that opens the dialog. The action is copied into the
  // timer, but what it captures by reference must live until the dialog closes.
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // A failed assertion leaves only the timer's function, so the test itself goes on after it.
    ASSERT_NE(dialog, nullptr);
    action(*dialog);
  });
}

TEST_F(WindowTest, F2BrowsesWithThePatchFilterAndCancelKeepsTheName) {
  TFormMain& form = OpenWindow();
  form.SetPatchName("kept.pch2");
  QStringList filters;
  QString directory;
  WhenDialogShows([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    directory = dialog.directory().absolutePath();
    dialog.reject();
  });
  QTest::keyClick(&Child<QLineEdit>("EditPatchName"), Qt::Key_F2);
  // The patterns stand twice: first inside the visible caption, then, separated by spaces, in the
  // last parentheses, where Qt reads them.
  EXPECT_EQ(filters, QStringList{"patches / perfs (*.pch2; *.prf2) (*.pch2 *.prf2)"});
  EXPECT_EQ(directory, FileNameToQString(ApplicationDirectory()));
  EXPECT_EQ(form.PatchName(), "kept.pch2");

  std::string chosen = (Folder / "chosen.prf2").string();
  // The file is created so that the dialog has an existing file to select.
  std::ofstream(chosen) << "x";
  WhenDialogShows([&](QFileDialog& dialog) {
    dialog.selectFile(FileNameToQString(chosen));
    static_cast<QDialog&>(dialog).accept();
  });
  QTest::mouseClick(&Child<QPushButton>("BitBtnBrowseInputFile"), Qt::LeftButton);
  EXPECT_EQ(form.PatchName(), chosen);
  EXPECT_EQ(Child<QLineEdit>("EditPatchName").text(), FileNameToQString(chosen));
}

// Old libraries hold ISO 8859-1 names, which are no valid UTF-8: the window opens them by their
// bytes, whether typed, set or chosen in the dialog.
TEST_F(WindowTest, FileNamesThatAreNotValidUtf8AreOpenedByTheirBytes) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  // The escape ends at \xE4 because "s" is no hexadecimal digit. In UTF-8 the byte E4 must be
  // followed by two continuation bytes, and "s" is not one, so the name is invalid.
  std::string name = (Folder / "B\xE4ss.pch2").string();
  fixtures::WriteFile(name, fixtures::ExamplePatchFile());
  auto& field = Child<QLineEdit>("EditPatchName");

  form.SetPatchName(name);
  EXPECT_EQ(QStringToFileName(field.text()), name);
  QTest::mouseClick(&Child<QPushButton>("BitBtnDoIt"), Qt::LeftButton);
  ASSERT_FALSE(MemoLines().isEmpty());
  EXPECT_EQ(MemoLines().first(), "Patch") << MemoLines().join('\n').toStdString();

  // Another name goes in between, so the next check cannot pass on the value set earlier.
  form.SetPatchName("other.pch2");
  field.setText(FileNameToQString(name));
  EXPECT_EQ(form.PatchName(), name);

  // The dialog's own idea of the name has lost the byte.
  form.SetPatchName("other.pch2");
  WhenDialogShows([&](QFileDialog& dialog) {
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(name)));
    static_cast<QDialog&>(dialog).accept();
  });
  QTest::mouseClick(&Child<QPushButton>("BitBtnBrowseInputFile"), Qt::LeftButton);
  EXPECT_EQ(form.PatchName(), name);
}

// A file dropped on the window, or named as its argument by a file manager, is opened at once.
TEST_F(WindowTest, ADroppedFileIsOpenedAndItsReportShown) {
  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  std::string name = (Folder / "dropped.pch2").string();
  fixtures::WriteFile(name, fixtures::ExamplePatchFile());
  // The events keep only a pointer to this data, so it has to outlive both of them.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(FileNameToQString(name))});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&form, &drop);
  EXPECT_EQ(form.PatchName(), name);
  ASSERT_FALSE(MemoLines().isEmpty());
  EXPECT_EQ(MemoLines().first(), "Patch");

  // Text that names no file is not taken.
  QMimeData text;
  text.setText("just words");
  QDragEnterEvent words(QPoint(100, 100), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // Starts as refused, so the result depends on what the window does and not on the state a new
  // event happens to have.
  words.setAccepted(false);
  QCoreApplication::sendEvent(&form, &words);
  EXPECT_FALSE(words.isAccepted());
}

QStringList GoldenLines(const std::string& fileName) {
  // Binary mode keeps the bytes as stored. getline() gives no extra empty line after the last line
  // break, so the list needs no trimming as in Lines().
  std::ifstream in(fileName, std::ios::binary);
  QStringList lines;
  for (std::string line; std::getline(in, line);) lines.append(DisplayText(line));
  return lines;
}

TEST_F(WindowTest, CorpusDumpShowsTheReportAndKeepsTheCaret) {
  const std::string patch = std::string(CorpusFolder) + "/0032.pch2";
  const std::string golden = std::string(GoldenFolder) + "/0032.pch2";
  // Checks only the plain report; the two with longer suffixes are taken to be there with it.
  if (!fs::exists(patch) || !fs::exists(golden + ".txt")) GTEST_SKIP() << "corpus or expected reports absent";

  TFormMain& form = OpenWindow(CopyOfProjectKnowledge());
  auto& memo = Child<QPlainTextEdit>("MemoDebug");
  form.SetPatchName(patch);
  // The options are those of the boxes at the moment of the dump.
  const struct {
    // From one row to the next a single box changes: first the binary option goes off, then the
    // knowledge option.
    bool Binary;
    bool Knowledge;
    const char* Suffix;
  } rows[] = {{true, true, ".binary.knowledge.txt"}, {false, true, ".knowledge.txt"}, {false, false, ".txt"}};
  for (const auto& row : rows) {
    // A click toggles the box, so it is made only where the state differs from the row.
    if (Child<QCheckBox>("CheckBoxDumpBinary").isChecked() != row.Binary)
      QTest::mouseClick(&Child<QCheckBox>("CheckBoxDumpBinary"), Qt::LeftButton);
    if (Child<QCheckBox>("CheckBoxDumpKnowledge").isChecked() != row.Knowledge)
      QTest::mouseClick(&Child<QCheckBox>("CheckBoxDumpKnowledge"), Qt::LeftButton);
    QTest::mouseClick(&Child<QPushButton>("BitBtnDoIt"), Qt::LeftButton);
    ASSERT_EQ(MemoLines(), GoldenLines(golden + row.Suffix)) << row.Suffix;
  }

  QTextCursor cursor = memo.textCursor();
  // The caret stands inside the report, away from its start and end, so a dump that reset it to
  // either place would be noticed.
  cursor.setPosition(500);
  memo.setTextCursor(cursor);
  memo.setFocus();
  QTest::keyClick(&memo, Qt::Key_F9);
  // Both boxes are still off from the last row, so the plain report is the one expected.
  EXPECT_EQ(MemoLines(), GoldenLines(golden + ".txt")) << "a second dump replaces the first";
  EXPECT_EQ(memo.textCursor().position(), 500);
  EXPECT_FALSE(memo.textCursor().hasSelection());
}

}  // namespace
}  // namespace ps::testing
