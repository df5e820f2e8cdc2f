// The views beside the specified text area: the buttons that choose among the report, the drawn
// patch and the library list, which share the text area's place, and their wiring to the window.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <charconv>

#include "window/FormMain.h"
#include "window/LibraryView.h"
#include "window/PatchView.h"

namespace ps {
namespace {

// In the button row of the top panel, where the hidden "!! REGEN !!" button has its place, clear
// of the font buttons at the window's first size.
constexpr int kViewsLeft = 440;
constexpr int kViewsTop = 24;

QToolButton* NewViewButton(QWidget* parent, const char* name, const char* caption, int left, int width) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setText(QLatin1String(caption));
  button->setCheckable(true);
  button->setAutoExclusive(true);
  button->setAutoRaise(true);
  button->setGeometry(left, 0, width, 22);
  return button;
}

std::string_view Trimmed(std::string_view line) {
  size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The line of the report where the module's block begins (its class name, above its "["), or -1.
// The report lists each area's module list with its Location, then the modules' blocks.
int ModuleBlockLine(const TStrings& lines, int location, int moduleIndex) {
  const std::string_view area = location == 1 ? "Location    = VA" : "Location    = FX";
  bool inArea = false;
  int blockStart = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    std::string_view line = Trimmed(lines[static_cast<size_t>(i)]);
    if (line == "ModuleList") inArea = false;
    if (line.starts_with("Location    = ")) inArea = line == area;
    if (!inArea) continue;
    if (i + 1 < static_cast<int>(lines.size()) && Trimmed(lines[static_cast<size_t>(i + 1)]) == "[") blockStart = i;
    if (line.starts_with("ModuleIndex = ")) {
      int index = -1;
      std::string_view number = line.substr(14);
      std::from_chars(number.data(), number.data() + number.size(), index);
      if (index == moduleIndex) return blockStart;
    }
  }
  return -1;
}

}  // namespace

void TFormMain::CreateViews() {
  PanelViews = new QFrame(PanelTop);
  PanelViews->setObjectName(QStringLiteral("PanelViews"));
  ButtonViewReport = NewViewButton(PanelViews, "ButtonViewReport", "Report", 0, 42);
  ButtonViewDrawing = NewViewButton(PanelViews, "ButtonViewDrawing", "Drawing", 42, 46);
  ButtonViewLibrary = NewViewButton(PanelViews, "ButtonViewLibrary", "Library", 88, 44);
  PanelViews->setGeometry(kViewsLeft, kViewsTop, 132, 22);
  ButtonViewReport->setChecked(true);
  connect(ButtonViewReport, &QToolButton::clicked, this, [this] { ShowView(TWindowView::Report); });
  connect(ButtonViewDrawing, &QToolButton::clicked, this, [this] { ShowView(TWindowView::Drawing); });
  connect(ButtonViewLibrary, &QToolButton::clicked, this, [this] { ShowView(TWindowView::Library); });

  PatchView = new TPatchView(FPaths.InfoDirectory, PanelInfo);
  PatchView->OnModuleClicked = [this](int location, int moduleIndex, int slot) {
    // A performance's info dump has no module blocks.
    if (slot < 0) ShowModuleInReport(location, moduleIndex);
  };
  LibraryView = new TLibraryView(FPaths.InfoDirectory, PanelInfo);
  LibraryView->OnSelected = [this](const std::string& path) { OpenPatch(path); };
  LibraryView->OnActivated = [this](const std::string&) { ShowView(TWindowView::Drawing); };
  ShowView(TWindowView::Report);
}

void TFormMain::AlignViews() {
  if (PatchView->parentWidget() == PanelInfo) PatchView->setGeometry(PanelInfo->contentsRect());
  LibraryView->setGeometry(PanelInfo->contentsRect());
}

void TFormMain::ShowView(TWindowView view) {
  FView = view;
  MemoDebug->setVisible(view == TWindowView::Report);
  LibraryView->setVisible(view == TWindowView::Library);
  // One drawing: the whole area's in the drawing view, beside the list in the library view.
  if (view == TWindowView::Library) {
    LibraryView->AttachPreview(PatchView);
  } else if (PatchView->parentWidget() != PanelInfo) {
    PatchView->setParent(PanelInfo);
    AlignViews();
  }
  PatchView->setVisible(view != TWindowView::Report);
  QToolButton* button = view == TWindowView::Report    ? ButtonViewReport
                        : view == TWindowView::Drawing ? ButtonViewDrawing
                                                       : ButtonViewLibrary;
  if (!button->isChecked()) button->setChecked(true);
}

void TFormMain::OpenLibraryFolder(const std::string& folder) {
  LibraryView->OpenFolder(folder);
  ShowView(TWindowView::Library);
}

bool TFormMain::ShowModuleInReport(int location, int moduleIndex) {
  int line = ModuleBlockLine(FReportLines, location, moduleIndex);
  if (line < 0) return false;
  ShowView(TWindowView::Report);
  QTextCursor cursor(MemoDebug->document()->findBlockByNumber(line));
  MemoDebug->setTextCursor(cursor);
  // The block at the top of the text area.
  MemoDebug->verticalScrollBar()->setValue(line);
  return true;
}

}  // namespace ps
