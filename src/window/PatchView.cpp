#include "window/PatchView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "common/Errors.h"
#include "common/TextFile.h"
#include "format/Performance.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/PatchSheet.h"
#include "report/sheet/ValueTypes.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// The colours that a patch's cables take, red to white; a cable of the last colour number, which
// has no colour of its own, gets a button only where one is drawn.
constexpr int kRealCableColours = kCableColourCount - 1;

// A swatch of the colour the cables are drawn in.
QIcon ColourIcon(int colour) {
  TRgb rgb = kCablePalette[static_cast<size_t>(colour)];
  QPixmap swatch(10, 10);
  swatch.fill(QColor(rgb.R, rgb.G, rgb.B));
  return QIcon(swatch);
}

}  // namespace

TZoomView::TZoomView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
  setObjectName(QStringLiteral("GraphicsPatch"));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(QColor(0xfb, 0xfb, 0xfc));
}

void TZoomView::ZoomBy(double factor) {
  FFitted = false;
  double scale = transform().m11() * factor;
  if (scale < 0.1 || scale > 8) return;
  QGraphicsView::scale(factor, factor);
}

void TZoomView::FitAll() {
  if (!isVisible()) {
    FFitPending = true;
    return;
  }
  FFitPending = false;
  FFitted = true;
  resetTransform();
  QRectF all = sceneRect();
  if (all.width() <= 0 || all.height() <= 0) return;
  double scale = std::min(viewport()->width() / all.width(), viewport()->height() / all.height());
  if (scale < 1) QGraphicsView::scale(std::max(scale, 0.1), std::max(scale, 0.1));
}

void TZoomView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (FFitted) FitAll();
}

void TZoomView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  if (FFitPending) FitAll();
}

void TZoomView::wheelEvent(QWheelEvent* event) {
  ZoomBy(event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15);
  event->accept();
}

void TZoomView::mousePressEvent(QMouseEvent* event) {
  for (QGraphicsItem* item = itemAt(event->position().toPoint()); item != nullptr; item = item->parentItem())
    if (auto* module = dynamic_cast<TModuleItem*>(item)) {
      if (event->button() == Qt::LeftButton && OnModuleClicked) OnModuleClicked(*module);
      event->accept();
      return;
    }
  QGraphicsView::mousePressEvent(event);
}

void TZoomView::keyPressEvent(QKeyEvent* event) {
  bool control = event->modifiers() & Qt::ControlModifier;
  if (control && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
    ZoomBy(1.25);
  } else if (control && event->key() == Qt::Key_Minus) {
    ZoomBy(1 / 1.25);
  } else {
    QGraphicsView::keyPressEvent(event);
    return;
  }
  event->accept();
}

TPatchView::TPatchView(const TOpenedFile& file, QWidget* parent) : QWidget(parent), FOpened(file) {
  setObjectName(QStringLiteral("PatchView"));
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(2, 2, 2, 2);
  ComboSlot = new QComboBox(this);
  ComboSlot->setObjectName(QStringLiteral("ComboSlot"));
  for (const char* slot : {"Slot A", "Slot B", "Slot C", "Slot D"}) ComboSlot->addItem(QLatin1String(slot));
  ComboSlot->setVisible(false);
  connect(ComboSlot, &QComboBox::currentIndexChanged, this, [this](int slot) { ShowSlot(slot); });
  bar->addWidget(ComboSlot);
  bar->addWidget(new QLabel(QStringLiteral("Cables:"), this));
  for (int colour = 0; colour < kCableColourCount; ++colour) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ButtonColour%1").arg(colour));
    std::string_view name = kCableColourNames[static_cast<size_t>(colour)];
    button->setText(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    button->setIcon(ColourIcon(colour));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    connect(button, &QToolButton::toggled, this, [this, colour](bool shown) { SetColourShown(colour, shown); });
    ButtonsColour[static_cast<size_t>(colour)] = button;
    bar->addWidget(button);
  }
  bar->addStretch();
  auto* zoomOut = new QToolButton(this);
  zoomOut->setText(QStringLiteral("\u2212"));
  zoomOut->setToolTip(QStringLiteral("Zoom out (Ctrl -)"));
  auto* zoomIn = new QToolButton(this);
  zoomIn->setText(QStringLiteral("+"));
  zoomIn->setToolTip(QStringLiteral("Zoom in (Ctrl +)"));
  auto* fit = new QToolButton(this);
  fit->setText(QStringLiteral("Fit"));
  fit->setToolTip(QStringLiteral("The whole drawing in view"));
  bar->addWidget(zoomOut);
  bar->addWidget(zoomIn);
  bar->addWidget(fit);
  BitBtnSaveSheet = new QPushButton(QStringLiteral("Save sheet..."), this);
  BitBtnSaveSheet->setObjectName(QStringLiteral("BitBtnSaveSheet"));
  BitBtnSaveSheet->setEnabled(false);
  connect(BitBtnSaveSheet, &QPushButton::clicked, this, [this] { SaveSheetAs(); });
  bar->addWidget(BitBtnSaveSheet);

  FScene = new QGraphicsScene(this);
  FView = new TZoomView(FScene, this);
  FView->OnModuleClicked = [this](const TModuleItem& item) {
    if (OnModuleClicked) OnModuleClicked(item);
  };
  connect(zoomIn, &QToolButton::clicked, this, [this] { FView->ZoomBy(1.25); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { FView->ZoomBy(1 / 1.25); });
  connect(fit, &QToolButton::clicked, this, [this] { FView->FitAll(); });
  LabelStatus = new QLabel(this);
  LabelStatus->setObjectName(QStringLiteral("LabelPatchStatus"));
  LabelStatus->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(LabelStatus);
  layout->addWidget(FView, 1);
  ShowColourButtons(nullptr);
}

const TPatch* TPatchView::ShownPatch() const {
  const TDecodedFile* file = Shown();
  if (file == nullptr || !file->Result) return nullptr;
  if (file->Performance != nullptr) return file->Performance->Slots[static_cast<size_t>(FSlot)].get();
  return file->Patch;
}

void TPatchView::Clear() {
  FScene->clear();
  FContent = {};
  FShown = false;
  ShowColourButtons(nullptr);
  ComboSlot->setVisible(false);
  BitBtnSaveSheet->setEnabled(false);
  LabelStatus->clear();
}

void TPatchView::ShowOpenedFile() {
  Clear();
  const TDecodedFile* file = FOpened.File();
  if (file == nullptr) {
    LabelStatus->setText(QStringLiteral("No drawing: the file was not opened (the report tells why)."));
    return;
  }
  FShown = true;
  if (!file->Result) {
    LabelStatus->setText(QStringLiteral("No drawing: ") + DisplayText(file->Result.Reason) + QStringLiteral("."));
    return;
  }
  if (std::string note = StopNote(*file); !note.empty())
    LabelStatus->setText(QStringLiteral("Drawn as far as decoded: ") + DisplayText(note) + QStringLiteral("."));
  BitBtnSaveSheet->setEnabled(true);
  ComboSlot->setVisible(file->Performance != nullptr);
  FSlot = 0;
  ComboSlot->setCurrentIndex(0);
  Draw();
}

void TPatchView::ShowSlot(int slot) {
  const TDecodedFile* file = Shown();
  if (slot < 0 || slot >= TPerformance::kSlotCount || file == nullptr || file->Performance == nullptr) return;
  FSlot = slot;
  if (ComboSlot->currentIndex() != slot) ComboSlot->setCurrentIndex(slot);
  Draw();
}

void TPatchView::Draw() {
  const TPatch* patch = ShownPatch();
  if (patch == nullptr) return;
  TValueTypes types(FOpened.Knowledge()->ParamTable());
  FContent = DrawPatch(*FScene, *patch, types);
  ShowColourButtons(patch);
  FView->FitAll();
}

void TPatchView::ShowColourButtons(const TPatch* patch) {
  std::array<bool, kCableColourCount> shown = VisibleCableColours(patch != nullptr ? patch->PatchDescription() : nullptr);
  for (int colour = 0; colour < kCableColourCount; ++colour) {
    QToolButton* button = ButtonsColour[static_cast<size_t>(colour)];
    button->setVisible(colour < kRealCableColours || !FContent.CablesByColour[static_cast<size_t>(colour)].empty());
    SetColourShown(colour, shown[static_cast<size_t>(colour)]);
  }
}

void TPatchView::SetColourShown(int colour, bool shown) {
  if (colour < 0 || colour >= kCableColourCount) return;
  for (QGraphicsPathItem* cable : FContent.CablesByColour[static_cast<size_t>(colour)]) cable->setVisible(shown);
  QToolButton* button = ButtonsColour[static_cast<size_t>(colour)];
  if (button->isChecked() != shown) button->setChecked(shown);
}

bool TPatchView::SaveSheet(const std::string& fileName, std::string& reason) const {
  const TDecodedFile* file = Shown();
  if (file == nullptr || !file->Result) {
    reason = "no file is shown";
    return false;
  }
  std::string page;
  TPatchSheet(FOpened.Knowledge()->ParamTable()).WritePage(*file, file->Path, page);
  try {
    SaveTextToFile(fileName, page);
    return true;
  } catch (const EInOutError& error) {
    reason = error.Reason;
    return false;
  }
}

void TPatchView::SaveSheetAs() {
  const TDecodedFile* file = Shown();
  QString suggestion = FileNameToQString(file != nullptr ? file->Path + ".html" : std::string());
  QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save sheet"), suggestion,
                                                QStringLiteral("HTML pages (*.html)"));
  if (chosen.isEmpty()) return;
  std::string reason;
  if (SaveSheet(QStringToFileName(chosen), reason))
    LabelStatus->setText(QStringLiteral("Sheet saved: ") + chosen);
  else
    LabelStatus->setText(QStringLiteral("Could not save the sheet: ") + DisplayText(reason));
}

}  // namespace ps
