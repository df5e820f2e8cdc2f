#include "window/ViewArea.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>

#include "window/PatchView.h"

namespace ps {
namespace {

// In the button row of the top panel, where the hidden "!! REGEN !!" button has its place, clear
// of the font buttons at the window's first size.
constexpr int kViewsLeft = 440;
constexpr int kViewsTop = 24;
constexpr int kButtonHeight = 22;

struct TViewButton {
  const char* Name;
  const char* Caption;
  int Width;
};

// By TWindowView, left to right.
constexpr std::array<TViewButton, kWindowViewCount> kViewButtons = {{
    {"ButtonViewReport", "Report", 42},
    {"ButtonViewDrawing", "Drawing", 46},
    {"ButtonViewLibrary", "Library", 44},
}};

}  // namespace

TViewArea::TViewArea(QPlainTextEdit& report, QWidget& buttonPanel, const TOpenedFile& file,
                     TLibraryView::TKnowledgeSource knowledge)
    : FFile(file), FReport(report) {
  CreateButtons(buttonPanel);
  QWidget* area = report.parentWidget();
  PatchView = new TPatchView(file, area);
  PatchView->OnModuleClicked = [this](const TModuleItem& item) { ShowModuleInReport(item.Module); };
  LibraryView = new TLibraryView(std::move(knowledge), area);
  LibraryView->OnSelected = [this](const std::string& path) {
    if (OnOpenFile) OnOpenFile(path);
  };
  LibraryView->OnActivated = [this](const std::string&) { Show(TWindowView::Drawing); };
  Show(TWindowView::Report);
}

TViewArea::~TViewArea() {
  // The drawing first: it may stand in the library's preview pane.
  delete PatchView;
  delete LibraryView;
  delete PanelViews;
}

void TViewArea::CreateButtons(QWidget& buttonPanel) {
  PanelViews = new QFrame(&buttonPanel);
  PanelViews->setObjectName(QStringLiteral("PanelViews"));
  int left = 0;
  for (size_t i = 0; i < kViewButtons.size(); ++i) {
    const TViewButton& row = kViewButtons[i];
    auto* button = new QToolButton(PanelViews);
    button->setObjectName(QLatin1String(row.Name));
    button->setText(QLatin1String(row.Caption));
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setAutoRaise(true);
    button->setGeometry(left, 0, row.Width, kButtonHeight);
    left += row.Width;
    auto view = static_cast<TWindowView>(i);
    QObject::connect(button, &QToolButton::clicked, button, [this, view] { Show(view); });
    FButtons[i] = button;
  }
  PanelViews->setGeometry(kViewsLeft, kViewsTop, left, kButtonHeight);
}

QRect TViewArea::ButtonsGeometry() const { return PanelViews->geometry(); }

void TViewArea::Align() {
  if (PatchView->parentWidget() == FReport.parentWidget()) PatchView->setGeometry(FReport.geometry());
  LibraryView->setGeometry(FReport.geometry());
}

void TViewArea::Show(TWindowView view) {
  FView = view;
  FReport.setVisible(view == TWindowView::Report);
  LibraryView->setVisible(view == TWindowView::Library);
  // One drawing: the whole area's in the drawing view, with the Controls panel beside it; beside
  // the list in the library view, without the panel.
  PatchView->SetControlsRoom(view != TWindowView::Library);
  if (view == TWindowView::Library) {
    LibraryView->AttachPreview(PatchView);
  } else if (PatchView->parentWidget() != FReport.parentWidget()) {
    PatchView->setParent(FReport.parentWidget());
    Align();
  }
  PatchView->setVisible(view != TWindowView::Report);
  if (!Button(view)->isChecked()) Button(view)->setChecked(true);
}

void TViewArea::ShowOpenedFile() { PatchView->ShowOpenedFile(); }

bool TViewArea::ShowModuleInReport(const TModule* module) {
  int line = FFile.ModuleBlockLine(module);
  if (line < 0) return false;
  Show(TWindowView::Report);
  QTextCursor cursor(FReport.document()->findBlockByNumber(line));
  FReport.setTextCursor(cursor);
  // The block at the top of the text area.
  FReport.verticalScrollBar()->setValue(line);
  return true;
}

void TViewArea::OpenLibraryFolder(const std::string& folder) {
  LibraryView->OpenFolder(folder);
  Show(TWindowView::Library);
}

}  // namespace ps
