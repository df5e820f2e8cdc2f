/*
 * Runs the main window: lays out its controls, turns clicks, keys and drops into commands, and
 * shows the results in the text area and the views. A file name reaches FPatchName from the edit
 * field, the browse dialog or a drop; InfoDump then has that file read into FOpenedFile, which the
 * views draw from. Controls and members can each change the other, and the setters return when the
 * value is already there, which ends that loop. The views must be destroyed before the file and
 * the knowledge they use.
 */
#include "window/FormMain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/DumpCommand.h"
#include "app/ExportKnowledgeCommand.h"
#include "app/FileMessages.h"
#include "app/HtmlCommand.h"
#include "app/ParamDumpCommand.h"
#include "common/Errors.h"
#include "window/KeyPreview.h"
#include "window/MemoMessageSink.h"
#include "window/OpenDialog.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

const char* const PatchFilter = "patches / perfs (*.pch2; *.prf2)|*.pch2;*.prf2";
const int TopPanelHeight = 47;
const int AddressRowHeight = 21;
const QSize DesignSize(676, 558);
// Room for the library list's five columns beside a drawing, and for the drawing view.
const QSize RoomySize(1180, 720);
// Where the window opens, and room for its frame.
const QPoint DesignPosition(4, 197);
const QSize FrameRoom(16, 40);
const char* const HtmlFileName = "module_table.html";

// "MS Sans Serif" 8 points, else a sans serif font of the same width (Arial's metrics), else the
// system's own font.
QFont WindowFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), font.family()});
  font.setPointSize(8);
  return font;
}

// "Courier New" 11 pixels high (8 points at 96 pixels per inch), else the system's fixed font.
QFont DesignMemoFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamilies({QStringLiteral("Courier New"), font.family()});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  return font;
}

void PaintCaptionBlue(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::ButtonText, Qt::blue);
  widget->setPalette(palette);
}

// Returns the widget with its own type, so that creating, naming and placing fit in one
// expression.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& geometry) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(geometry);
  return widget;
}

QFrame* NewPanel(QWidget* parent, const char* name, bool lowered) {
  auto* panel = Place(new QFrame(parent), name, QRect());
  if (lowered) panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return panel;
}

QPushButton* NewPushButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* button = Place(new QPushButton(QLatin1String(caption), parent), name, geometry);
  PaintCaptionBlue(button);
  return button;
}

QToolButton* NewSpeedButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* button = Place(new QToolButton(parent), name, geometry);
  button->setText(QLatin1String(caption));
  button->setAutoRaise(true);
  return button;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  return Place(new QCheckBox(QLatin1String(caption), parent), name, geometry);
}

std::string Reason(const std::exception& error) {
  std::string reason = error.what();
  if (auto* ioError = dynamic_cast<const EInOutError*>(&error))
    reason += " (" + ioError->Reason + ")";
  return reason;
}

}  // namespace

TFormMain::TFormMain(const TCommandPaths& paths, std::string settingsFileName, QWidget* parent)
    : QWidget(parent),
      FPaths(paths),
      FSettingsFileName(std::move(settingsFileName)),
      // The views draw from it from their creation on; a performance is reported slot by slot, as
      // the drawing shows it.
      FOpenedFile(std::make_unique<TOpenedFile>(TPerformanceReport::BySlots)) {
  // The order matters. CreateControls makes what ConnectControls connects, and FormCreate calls
  // setters that write to the controls. FKnowledge is made only in FormCreate, so no view may call
  // ViewKnowledge before then.
  CreateControls();
  ConnectControls();
  FormCreate();
}

TFormMain::~TFormMain() {
  // Its callback calls FormKeyDown on this form, so it goes before the form is taken apart. The
  // child widgets are deleted afterwards by QWidget's destructor.
  delete FKeyPreview;
  FormDestroy();
}

void TFormMain::CreateControls() {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(QStringLiteral("FormMain"));
  setFont(WindowFont());
  move(DesignPosition);
  // The window is still hidden, so Qt holds the resize event back; otherwise it could reach
  // AlignControls before the panels exist.
  resize(DesignSize);

  PanelTop = NewPanel(this, "PanelTop", true);
  PanelAddress = NewPanel(PanelTop, "PanelAddress", false);
  BitBtnBrowseInputFile = NewPushButton(PanelAddress, "BitBtnBrowseInputFile", "&Patch ...    [F2]", {2, 0, 75, 20});
  EditPatchName = Place(new QLineEdit(PanelAddress), "EditPatchName", {80, 0, 0, AddressRowHeight});
  // Set before ConnectControls, so this hint does not become the patch name through textChanged.
  EditPatchName->setText(QStringLiteral("Click browse button to navigate"));

  BitBtnDoIt = NewPushButton(PanelTop, "BitBtnDoIt", "&Info dump [F9]", {3, 24, 75, 22});
  BitBtnMakeHtml = NewPushButton(PanelTop, "BitBtnMakeHtml", "&Make HTML", {80, 24, 75, 22});
  BitBtnDumpParameterKnowledge =
      NewPushButton(PanelTop, "BitBtnDumpParameterKnowledge", "Param &dump", {156, 24, 75, 22});
  CheckBoxDumpBinary = NewCheckBox(PanelTop, "CheckBoxDumpBinary", "Dump binary", {236, 26, 89, 17});
  CheckBoxDumpKnowledge = NewCheckBox(PanelTop, "CheckBoxDumpKnowledge", "Dump knowledge", {325, 26, 113, 17});
  SpeedButton3 = NewSpeedButton(PanelTop, "SpeedButton3", "!! REGEN !!", {440, 24, 73, 22});
  SpeedButton3->setVisible(false);

  Panel1 = NewPanel(PanelTop, "Panel1", false);
  SpeedButton2 = NewSpeedButton(Panel1, "SpeedButton2", "--", {0, 2, 25, 22});
  SpeedButton1 = NewSpeedButton(Panel1, "SpeedButton1", "+", {27, 2, 25, 22});
  PaintCaptionBlue(SpeedButton2);
  PaintCaptionBlue(SpeedButton1);
  BitBtnexit = NewPushButton(Panel1, "BitBtnexit", "E&xit", {53, 2, 45, 22});

  PanelInfo = NewPanel(this, "PanelInfo", true);
  MemoDebug = Place(new QPlainTextEdit(PanelInfo), "MemoDebug", QRect());
  MemoDebug->setFont(DesignMemoFont());
  MemoDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoDebug->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoDebug->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MemoDebug->setMinimumWidth(550);
  // A file dropped anywhere on the window opens: the field and the text area leave drops to it.
  setAcceptDrops(true);
  EditPatchName->setAcceptDrops(false);
  MemoDebug->setAcceptDrops(false);
  // Drops on a text area arrive at its viewport, so that has to refuse them as well.
  MemoDebug->viewport()->setAcceptDrops(false);
  MemoDebug->setPlainText(QStringLiteral("MemoDebug"));

  OpenDialog = new TOpenDialog(this);
  OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
  OpenDialog->Filter = PatchFilter;

  FViewArea = std::make_unique<TViewArea>(*MemoDebug, *PanelTop, *FOpenedFile, [this] { return ViewKnowledge(); });
  FViewArea->OnOpenFile = [this](const std::string& path) { OpenPatch(path); };
  FKeyPreview = new TKeyPreview(*this, [this](const QKeyEvent& event) { FormKeyDown(event); });
  FSink = std::make_unique<TMemoMessageSink>(*MemoDebug);
  // Must come before LayoutMinimumSize, which reads the width of Panel1 that is set here.
  AlignControls();
  FormResize();
  setMinimumSize(LayoutMinimumSize());
}

QSize TFormMain::LayoutMinimumSize() const {
  int frame = 2 * PanelInfo->frameWidth();
  // The view buttons must stay clear of the font buttons at the right end of the top panel.
  int buttons = FViewArea->ButtonsGeometry().right() + 1 + Panel1->width() + 2 * PanelTop->frameWidth();
  // The wider of two needs wins: the text area with its frame, or the view buttons beside Panel1.
  // QRect::right() is the last pixel inside, hence the 1 added above: buttons ending at pixel 199
  // take 200.
  return {std::max(MemoDebug->minimumWidth() + frame, buttons),
          TopPanelHeight + frame + MemoDebug->minimumSizeHint().height()};
}

void TFormMain::ConnectControls() {
  connect(EditPatchName, &QLineEdit::textChanged, this,
          [this](const QString& text) { SetPatchName(QStringToFileName(text)); });
  connect(BitBtnBrowseInputFile, &QPushButton::clicked, this, [this] { BrowsePatch(); });
  connect(BitBtnDoIt, &QPushButton::clicked, this, [this] { InfoDump(); });
  connect(BitBtnMakeHtml, &QPushButton::clicked, this, [this] { MakeHtml(); });
  connect(BitBtnDumpParameterKnowledge, &QPushButton::clicked, this, [this] { DumpParamKnowledge(); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ExportKnowledge(); });
  connect(CheckBoxDumpBinary, &QCheckBox::toggled, this, [this](bool checked) { SetDumpBinary(checked); });
  connect(CheckBoxDumpKnowledge, &QCheckBox::toggled, this, [this](bool checked) { SetDumpKnowledge(checked); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(BitBtnexit, &QPushButton::clicked, this, [this] { close(); });
}

void TFormMain::FormCreate() {
  FParamDumpAllowed = false;
  BitBtnDumpParameterKnowledge->setVisible(FParamDumpAllowed);
  FKnowledge = std::make_unique<TKnowledgeFiles>(FPaths.InfoDirectory);
  // Set to the opposite first, because SetDumpBinary returns at once when the value is unchanged;
  // this way the checkbox is brought in line with the member. FDumpKnowledge is treated the same
  // below.
  FDumpBinary = true;
  SetDumpBinary(false);
  FDumpKnowledge = true;
  SetDumpKnowledge(false);
  FSink->ClearMessages();
  // Done before LoadSettings, so that a size set there would replace this one. With no screen the
  // design size stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(FirstSize(screen->availableGeometry().size()));
  try {
    LoadSettings();
  } catch (const std::exception& error) {
    // The window opens with its defaults; the file is left as it is.
    std::cerr << "patchscope-gui: could not read the settings file '" << FSettingsFileName << "': " << Reason(error)
              << '\n';
  }
}

void TFormMain::FormClose() {
  try {
    SaveSettings();
  } catch (const std::exception& error) {
    // The window still closes; the previous settings file, if any, stays as it was.
    std::cerr << "patchscope-gui: could not write the settings file '" << FSettingsFileName << "': " << Reason(error)
              << '\n';
  }
}

void TFormMain::FormDestroy() {
  // The views draw from the opened file.
  FViewArea.reset();
  FOpenedFile.reset();
  FKnowledge.reset();
}

// RoomySize is taken only if it fits from the opening position with the frame: 4 + 1180 + 16 =
// 1200 wide and 197 + 720 + 40 = 957 high. A screen of 1920 by 1080 gets it; one of 1366 by 768
// gets DesignSize.
QSize TFormMain::FirstSize(const QSize& screen) {
  QSize needed = QSize(DesignPosition.x(), DesignPosition.y()) + RoomySize + FrameRoom;
  return screen.width() >= needed.width() && screen.height() >= needed.height() ? RoomySize : DesignSize;
}

// Dumps the file and, if that fails for a wrong CRC and the user agrees, dumps it once more with
// the CRC ignored. A status of 0 is success, and only then is the text position put back. The
// views are refreshed either way, so they follow FOpenedFile after a failure too.
void TFormMain::InfoDump() {
  FSavedSelStart = FSink->SelStart();
  int status = DumpOpenedFile(FIgnoreCrc);
  if (status != 0 && !FIgnoreCrc && ShowAnyway()) status = DumpOpenedFile(true);
  if (status == 0) FSink->SetSelStart(FSavedSelStart);
  FViewArea->ShowOpenedFile();
}

// The drawing's knowledge is loaded before the dump, so it has been read by the time InfoDump
// refreshes the views.
int TFormMain::DumpOpenedFile(bool ignoreCrc) {
  LoadDrawingKnowledge();
  return TDumpCommand(*FKnowledge, *FSink).InfoDump(*FOpenedFile, FPatchName, FDumpBinary, FDumpKnowledge, ignoreCrc);
}

void TFormMain::LoadDrawingKnowledge() {
  try {
    // A missing file is no error: the drawing says what it lacks.
    FKnowledge->LoadExtras(*FSink, {.DisplayRules = true, .Panels = true});
  } catch (const std::exception& error) {
    // The drawing goes on with what was read before, if anything; the report is not touched.
    std::cerr << "patchscope-gui: " << Reason(error) << '\n';
  }
}

// Asks only about a wrong CRC. For another status, with no file or with FAsks off the answer is
// no, and InfoDump keeps the first result. The box is modal, so the second dump waits for the
// answer.
bool TFormMain::ShowAnyway() {
  const TDecodedFile* file = FOpenedFile->File();
  if (!FAsks || file == nullptr || file->Result.Status != TLoadStatus::BadCrc) return false;
  QMessageBox question(QMessageBox::Question, QStringLiteral("Wrong CRC"),
                       DisplayText(FileMessage(file->Path, file->Result.Reason)) +
                           QStringLiteral("\n\nShow it anyway?"),
                       QMessageBox::Yes | QMessageBox::No, this);
  question.setObjectName(QStringLiteral("MessageShowAnyway"));
  question.setDefaultButton(QMessageBox::Yes);
  return question.exec() == QMessageBox::Yes;
}

std::shared_ptr<const TKnowledgeSnapshot> TFormMain::ViewKnowledge() {
  // The snapshot is kept with the opened file, so further calls return it instead of loading
  // again. Messages of this load go to a sink that is dropped and do not appear in the text area.
  if (!FOpenedFile->Knowledge()) {
    // Without the files a listing decodes all the same, with no module types described.
    TStringsSink unseen;
    try {
      FKnowledge->Load(unseen);
    } catch (const std::exception&) {
    }
    FOpenedFile->KeepKnowledge(FKnowledge->Snapshot());
  }
  return FOpenedFile->Knowledge();
}

// The name must be set first, as InfoDump reads FPatchName. Dropped files and those opened from
// the views come this way.
void TFormMain::OpenPatch(const std::string& fileName) {
  SetPatchName(fileName);
  InfoDump();
}

// With an output directory given nothing is asked; otherwise the user picks the file, and
// cancelling writes nothing.
void TFormMain::MakeHtml() {
  std::string fileName = FPaths.OutputFileName(HtmlFileName);
  if (FPaths.OutputDirectory.empty() && !AskHtmlFileName(fileName)) return;
  THtmlCommand(*FKnowledge, *FSink).Run({fileName, FPaths.TemplatesDirectory});
}

// Changes fileName only when a file is chosen. FHtmlFolder keeps the chosen folder, so the next
// dialog starts there; while it is empty the dialog starts in the current directory.
bool TFormMain::AskHtmlFileName(std::string& fileName) {
  QFileDialog dialog(this, QStringLiteral("Make HTML"));
  dialog.setObjectName(QStringLiteral("SaveHtmlDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("HTML documents (*.html)"));
  dialog.setDefaultSuffix(QStringLiteral("html"));
  std::error_code error;
  std::string folder = FHtmlFolder.empty() ? std::filesystem::current_path(error).string() : FHtmlFolder;
  dialog.setDirectory(FileNameToQString(folder));
  dialog.selectFile(QLatin1String(HtmlFileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = QStringToFileName(dialog.selectedFiles().constFirst());
  FHtmlFolder = std::filesystem::path(fileName).parent_path().string();
  return true;
}

void TFormMain::ExportKnowledge() {
  TExportKnowledgeCommand(*FKnowledge, *FSink).Run(FPaths.OutputFileName("module_table.txt"));
}

void TFormMain::DumpParamKnowledge() { TParamDumpCommand(*FSink).Run(FParamDumpAllowed); }

namespace {

// The first local file of what is dragged, or an empty text.
QString DroppedFile(const QMimeData* data) {
  // Dragged text without urls and a web address both end in an empty text, which the callers take
  // as nothing to open.
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

// Qt delivers no drop for a drag that was not accepted, so dropEvent depends on this.
void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
  QString file = DroppedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  std::string name = ExistingFileName(file);
  // With error passed in, is_directory returns false instead of throwing when the path cannot be
  // examined; such a name goes to OpenPatch.
  std::error_code error;
  if (std::filesystem::is_directory(name, error))
    OpenLibraryFolder(name);
  else
    OpenPatch(name);
}

// FormClose catches standard exceptions itself, so a failed save does not keep the window open.
// The exit button comes here too, through close().
void TFormMain::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // AlignControls goes first: FormResize takes the width of PanelAddress, which is set there.
  AlignControls();
  FormResize();
}

void TFormMain::AlignControls() {
  PanelTop->setGeometry(0, 0, width(), TopPanelHeight);
  // contentsRect leaves out the frame. With a frame one pixel wide the inside runs from 1 to 45;
  // the address row takes 21, so Panel1 starts at 22 and is 46 - 22 = 24 high.
  QRect inside = PanelTop->contentsRect();
  PanelAddress->setGeometry(inside.left(), inside.top(), inside.width(), AddressRowHeight);
  int belowAddress = inside.top() + AddressRowHeight;
  Panel1->setGeometry(inside.right() + 1 - 100, belowAddress, 100, inside.bottom() + 1 - belowAddress);
  PanelInfo->setGeometry(0, TopPanelHeight, width(), std::max(0, height() - TopPanelHeight));
  MemoDebug->setGeometry(PanelInfo->contentsRect());
  FViewArea->Align();
}

void TFormMain::FormResize() {
  // The field begins at 80 and stops 2 pixels short of the panel's edge: a panel 674 wide gives it
  // 674 - 80 - 2 = 592. In a panel narrower than 82 the width is held at 0.
  EditPatchName->resize(std::max(0, PanelAddress->width() - EditPatchName->x() - 2), EditPatchName->height());
}

void TFormMain::FormKeyDown(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  // F2 and F9 count only without Shift, Ctrl or Alt and with no mouse button down, so Ctrl+F9 does
  // nothing here.
  if ((event.modifiers() & modifiers) || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  if (event.key() == Qt::Key_F2)
    BrowsePatch();
  else if (event.key() == Qt::Key_F9)
    InfoDump();
}

void TFormMain::SetBounds(int left, int top, int width, int height) {
  move(left, top);
  resize(width, height);
  // A hidden window hears of its new size only when shown.
  AlignControls();
  FormResize();
}

void TFormMain::SetPatchName(const std::string& patchName) {
  // setText below emits textChanged, which calls this method again; as FPatchName already holds
  // the new name, that call ends here. The assignment must therefore stay before setText.
  if (patchName == FPatchName) return;
  FPatchName = patchName;
  QString text = FileNameToQString(patchName);
  // Setting the same text again would move the caret while the user types.
  if (EditPatchName->text() != text) EditPatchName->setText(text);
}

void TFormMain::SetFontSize(int fontSize) {
  if (fontSize == FFontSize) return;
  FFontSize = fontSize;
  QFont font = DesignMemoFont();
  // A stored size of 0 or below is no size: the design font stays.
  if (fontSize > 0) font.setPointSize(fontSize);
  MemoDebug->setFont(font);
}

void TFormMain::SetDumpBinary(bool dumpBinary) {
  // setChecked emits toggled, which comes back here; the member is set by then, so the second call
  // returns.
  if (dumpBinary == FDumpBinary) return;
  FDumpBinary = dumpBinary;
  CheckBoxDumpBinary->setChecked(dumpBinary);
}

void TFormMain::SetDumpKnowledge(bool dumpKnowledge) {
  if (dumpKnowledge == FDumpKnowledge) return;
  FDumpKnowledge = dumpKnowledge;
  CheckBoxDumpKnowledge->setChecked(dumpKnowledge);
}

// While no size has been chosen the buttons step from the design font's size, so the first "+"
// gives 9 and the first "--" gives 7.
void TFormMain::SpeedButton1Click() {
  int current = FFontSize > 0 ? FFontSize : DesignFontSize;
  // At MaxFontSize the click does nothing. A stored size above the limit is left alone by "+" but
  // can be brought down with "--".
  if (current < MaxFontSize) SetFontSize(current + 1);
}

void TFormMain::SpeedButton2Click() {
  int current = FFontSize > 0 ? FFontSize : DesignFontSize;
  if (current > MinFontSize) SetFontSize(current - 1);
}

void TFormMain::BrowsePatch() {
  // Filled in only while empty, so a name or folder the dialog already holds is kept.
  if (OpenDialog->FileName.isEmpty()) OpenDialog->FileName = FileNameToQString(PatchName());
  if (OpenDialog->InitialDir.isEmpty()) OpenDialog->InitialDir = FileNameToQString(ApplicationDirectory());
  // Choosing a file only sets the name; the dump waits for its button or F9. Cancelling leaves the
  // name as it was.
  if (OpenDialog->Execute(this)) SetPatchName(ExistingFileName(OpenDialog->FileName));
}

}  // namespace ps
