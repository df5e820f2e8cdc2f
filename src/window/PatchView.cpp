/*
 * Shows the opened file's patch in a zoomable view, with buttons, a controls pane and a list of
 * marks around it. ShowOpenedFile clears everything, reports what is lacking and calls Draw, which
 * ShowSlot also uses to change the slot of a performance. Draw makes the geometry and controls
 * anew, refills the scene and then refreshes the widgets that depend on them. FContent holds bare
 * pointers into the scene, so it has to be replaced whenever the scene is cleared. A click on a
 * module travels from TZoomView through OnModuleClicked to the owner, and a link in the controls
 * pane ends in the same callback.
 */
#include "window/PatchView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "common/Errors.h"
#include "common/TextFile.h"
#include "format/Performance.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/PatchSheet.h"
#include "window/ControlsHtml.h"
#include "window/DrawingMarks.h"
#include "window/DrawingStyle.h"
#include "window/HoverTexts.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// The colours that a patch's cables take, red to white; a cable of the last colour number, which
// has no colour of its own, gets a button only where one is drawn.
constexpr int kRealCableColours = kCableColourCount - 1;

// The lines listed below the drawing at most, before it scrolls.
constexpr int kMarkLines = 6;

// A swatch of the colour the cables are drawn in; for a colour the patch hides, a pale one in a
// dotted frame.
QIcon ColourIcon(int colour, bool hidden) {
  TRgb rgb = kCablePalette[static_cast<size_t>(colour)];
  QPixmap swatch(12, 12);
  // A new pixmap's content is undefined until it is filled.
  swatch.fill(Qt::transparent);
  QPainter painter(&swatch);
  QColor fill(rgb.R, rgb.G, rgb.B);
  if (hidden) fill.setAlpha(90);
  painter.setBrush(fill);
  painter.setPen(QPen(ink::kText, 1, hidden ? Qt::DotLine : Qt::SolidLine));
  // The half-pixel inset puts the centre of the one-pixel frame on pixel centres, from 0.5 to
  // 11.5, so the frame stays inside the 12-pixel swatch.
  painter.drawRect(QRectF(0.5, 0.5, 11, 11));
  return QIcon(swatch);
}

QString ColourTip(int colour, size_t cables, bool hidden) {
  std::string_view name = kCableColourNames[static_cast<size_t>(colour)];
  QString tip = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())) +
                (cables == 0   ? QStringLiteral(": no cables")
                 : cables == 1 ? QStringLiteral(": 1 cable")
                               : QStringLiteral(": %1 cables").arg(cables));
  if (hidden) tip += QStringLiteral(", hidden in the patch; drawn here all the same");
  return tip;
}

// What the drawing lacks without the display rules or the panels.
QString KnowledgeNote(const TKnowledgeSnapshot& knowledge) {
  QStringList lacks;
  if (knowledge.DisplayRules() == nullptr) lacks.append(QStringLiteral("values are shown as numbers (no display rules)"));
  if (knowledge.PanelTable() == nullptr) lacks.append(QStringLiteral("modules are drawn as boxes (no panel table)"));
  // Returning here also guarantees that note has a first character to capitalise below.
  if (lacks.isEmpty()) return {};
  QString note = lacks.join(QStringLiteral("; ")) + QLatin1Char('.');
  note[0] = note[0].toUpper();
  return note;
}

}  // namespace

TZoomView::TZoomView(QGraphicsScene* scene, QWidget* parent) : QGraphicsView(scene, parent) {
  setObjectName(QStringLiteral("GraphicsPatch"));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHint(QPainter::Antialiasing);
  setBackgroundBrush(QColor(0xfb, 0xfb, 0xfc));
}

// Multiplies the current scale by factor, and leaves the scale as it is where the result would
// fall outside 0.1 to 8: at 7, a step of 1.15 would give 8.05 and is dropped. The view stops
// following its size in either case.
void TZoomView::ZoomBy(double factor) {
  FFitted = false;
  // Scaling is the same in both directions here, so the horizontal factor m11 stands for both.
  double scale = transform().m11() * factor;
  if (scale < 0.1 || scale > 8) return;
  QGraphicsView::scale(factor, factor);
}

// Starts again from scale 1 and only ever shrinks. A 1600 x 900 drawing in an 800 x 600 viewport
// gets min(0.5, 0.67) = 0.5, a 400 x 300 one stays at 1, and nothing goes below 0.1, where the
// view scrolls instead.
void TZoomView::FitAll() {
  if (!isVisible()) {
    // A hidden view may not have its final size yet, so the fit is left to showEvent.
    FFitPending = true;
    return;
  }
  FFitPending = false;
  // Set before the check for an empty drawing, so that a later resize tries again.
  FFitted = true;
  resetTransform();
  QRectF all = sceneRect();
  if (all.width() <= 0 || all.height() <= 0) return;
  double scale = std::min(viewport()->width() / all.width(), viewport()->height() / all.height());
  // Calls the base class's scale, since ZoomBy would clear FFitted.
  if (scale < 1) QGraphicsView::scale(std::max(scale, 0.1), std::max(scale, 0.1));
}

void TZoomView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  // While the view is hidden this only marks the fit as pending.
  if (FFitted) FitAll();
}

void TZoomView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  if (FFitPending) FitAll();
}

void TZoomView::wheelEvent(QWheelEvent* event) {
  // The two factors are reciprocals, so a step back restores the scale before it. ZoomBy also ends
  // the automatic fit.
  ZoomBy(event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15);
  event->accept();
}

// The topmost module under the mouse, or its control or connector; a cable over it does not keep
// it from the click.
void TZoomView::mousePressEvent(QMouseEvent* event) {
  // Qt lists the items topmost first. Controls and connectors are children of their module, so
  // climbing the parents finds it, while a cable has no module above it and the search goes on to
  // the item beneath.
  for (QGraphicsItem* hit : items(event->position().toPoint()))
    for (QGraphicsItem* item = hit; item != nullptr; item = item->parentItem())
      if (auto* module = dynamic_cast<TModuleItem*>(item)) {
        if (event->button() == Qt::LeftButton && OnModuleClicked) OnModuleClicked(*module);
        // Accepted for every button without calling the base class, so dragging pans only when the
        // press began off the modules.
        event->accept();
        return;
      }
  QGraphicsView::mousePressEvent(event);
}

void TZoomView::keyPressEvent(QKeyEvent* event) {
  bool control = event->modifiers() & Qt::ControlModifier;
  // On many keyboards plus is the shifted equals key, so Ctrl with that key zooms in without Shift
  // as well.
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
  // Connected after the items are added, because adding the first one moves the index from -1 to 0
  // and would emit the signal.
  connect(ComboSlot, &QComboBox::currentIndexChanged, this, [this](int slot) { ShowSlot(slot); });
  bar->addWidget(ComboSlot);
  bar->addWidget(new QLabel(QStringLiteral("Cables:"), this));
  for (int colour = 0; colour < kCableColourCount; ++colour) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("ButtonColour%1").arg(colour));
    std::string_view name = kCableColourNames[static_cast<size_t>(colour)];
    button->setText(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    button->setIcon(ColourIcon(colour, false));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setChecked(true);
    button->setAutoRaise(true);
    // Must follow setChecked(true) above: the signal would otherwise run SetColourShown while this
    // colour's entry in ButtonsColour is still null.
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
  // Reads the view's own OnModuleClicked at the time of the click, so the owner may set or change
  // it after construction.
  FView->OnModuleClicked = [this](const TModuleItem& item) {
    if (OnModuleClicked) OnModuleClicked(item);
  };
  connect(zoomIn, &QToolButton::clicked, this, [this] { FView->ZoomBy(1.25); });
  connect(zoomOut, &QToolButton::clicked, this, [this] { FView->ZoomBy(1 / 1.25); });
  connect(fit, &QToolButton::clicked, this, [this] { FView->FitAll(); });
  LabelStatus = new QLabel(this);
  LabelStatus->setObjectName(QStringLiteral("LabelPatchStatus"));
  LabelStatus->setWordWrap(true);
  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(FView);
  PanelControls = new QWidget(splitter);
  PanelControls->setObjectName(QStringLiteral("PanelControls"));
  PanelControls->setVisible(false);
  TextControls = new QTextBrowser(PanelControls);
  TextControls->setObjectName(QStringLiteral("TextControls"));
  // The browser then only reports a clicked link instead of loading it, which would replace the
  // controls' text.
  TextControls->setOpenLinks(false);
  connect(TextControls, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (std::optional<TModuleLink> link = ModuleLinkOf(url)) FollowLink(*link);
  });
  // Room for a knob page's three columns.
  PanelControls->setMinimumWidth(40 * TextControls->fontMetrics().averageCharWidth());
  auto* controlsLayout = new QVBoxLayout(PanelControls);
  controlsLayout->setContentsMargins(0, 0, 0, 0);
  controlsLayout->addWidget(TextControls);
  splitter->addWidget(PanelControls);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  TextDrawingMarks = new QTextBrowser(this);
  TextDrawingMarks->setObjectName(QStringLiteral("TextDrawingMarks"));
  TextDrawingMarks->setMaximumHeight(kMarkLines * TextDrawingMarks->fontMetrics().lineSpacing());
  TextDrawingMarks->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(bar);
  layout->addWidget(LabelStatus);
  layout->addWidget(splitter, 1);
  layout->addWidget(TextDrawingMarks);
  // Goes over all the colour buttons, so it has to come after the loop that makes them.
  ShowColourButtons(nullptr);
}

TPatchView::~TPatchView() = default;

// Null without a shown file and for one whose decoding failed. For a performance it is the patch
// of slot FSlot, which the file continues to own.
const TPatch* TPatchView::ShownPatch() const {
  const TDecodedFile* file = Shown();
  if (file == nullptr || !file->Result) return nullptr;
  if (file->Performance != nullptr) return file->Performance->Slots[static_cast<size_t>(FSlot)].get();
  return file->Patch;
}

// The order matters: the scene deletes its items first, so FContent is emptied before
// ShowColourButtons counts and touches the cables, and both sets of controls are reset before
// ShowControls makes its text from them.
void TPatchView::Clear() {
  FScene->clear();
  FContent = {};
  FControls = {};
  FPerformanceControls.reset();
  ShowControls();
  FShown = false;
  ShowColourButtons(nullptr);
  ShowMarks({});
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
  // Set even for a file that failed to decode; ShownPatch and SaveSheet therefore check Result as
  // well.
  FShown = true;
  if (!file->Result) {
    LabelStatus->setText(QStringLiteral("No drawing: ") + DisplayText(file->Result.Reason) + QStringLiteral("."));
    return;
  }
  QStringList notes;
  if (std::string note = StopNote(*file); !note.empty())
    notes.append(QStringLiteral("Drawn as far as decoded: ") + DisplayText(note) + QStringLiteral("."));
  if (QString note = KnowledgeNote(*FOpened.Knowledge()); !note.isEmpty()) notes.append(note);
  LabelStatus->setText(notes.join(QLatin1Char(' ')));
  BitBtnSaveSheet->setEnabled(true);
  ComboSlot->setVisible(file->Performance != nullptr);
  // Made before Draw, whose call to ShowControls puts these controls into the text.
  if (file->Performance != nullptr)
    FPerformanceControls = MakePerformanceControls(*file->Performance, FOpened.Knowledge()->DisplayRules());
  FSlot = 0;
  // The selector signals only when its index changes, so Draw is called explicitly for the case
  // that it already stood at slot A.
  ComboSlot->setCurrentIndex(0);
  Draw();
}

void TPatchView::ShowSlot(int slot) {
  const TDecodedFile* file = Shown();
  if (slot < 0 || slot >= TPerformance::kSlotCount || file == nullptr || file->Performance == nullptr) return;
  FSlot = slot;
  // Changing the selector calls ShowSlot again with the same slot; the index then matches, so the
  // calls do not go on.
  if (ComboSlot->currentIndex() != slot) ComboSlot->setCurrentIndex(slot);
  Draw();
}

// FControls is filled before DrawPatch reads it, and FContent is replaced as soon as the scene has
// new items, before ShowColourButtons uses it. The fit comes last because it needs the new scene
// rectangle.
void TPatchView::Draw() {
  const TPatch* patch = ShownPatch();
  if (patch == nullptr) return;
  const TKnowledgeSnapshot& knowledge = *FOpened.Knowledge();
  TPatchGeometry geometry = MakePatchGeometry(*patch, {knowledge.PanelTable(), knowledge.DisplayRules()});
  FControls = MakePatchControls(*patch, knowledge.DisplayRules());
  FContent = DrawPatch(*FScene, geometry, Texts(), &FControls);
  ShowMarks(DrawingMarks(geometry));
  ShowControls();
  ShowColourButtons(patch);
  FView->FitAll();
}

THoverTexts& TPatchView::Texts() {
  const std::shared_ptr<const TDisplayRules>& rules = FOpened.Knowledge()->Display;
  // The null check is needed for a file without display rules: rules and FTextRules are then both
  // null from the start and compare equal. Holding the shared pointer keeps the rules alive for
  // FTexts, which gets only the bare one, and keeps a new rule set from appearing at the same
  // address.
  if (FTexts == nullptr || FTextRules != rules) {
    FTextRules = rules;
    FTexts = std::make_unique<THoverTexts>(rules.get());
  }
  return *FTexts;
}

void TPatchView::ShowColourButtons(const TPatch* patch) {
  std::array<bool, kCableColourCount> flags = VisibleCableColours(patch != nullptr ? patch->PatchDescription() : nullptr);
  for (int colour = 0; colour < kCableColourCount; ++colour) {
    QToolButton* button = ButtonsColour[static_cast<size_t>(colour)];
    size_t cables = FContent.CablesByColour[static_cast<size_t>(colour)].size();
    bool hidden = !flags[static_cast<size_t>(colour)];
    // The first seven colours keep their buttons even with no cables, so the bar does not change
    // from patch to patch.
    button->setVisible(colour < kRealCableColours || cables > 0);
    button->setIcon(ColourIcon(colour, hidden));
    QFont font = button->font();
    font.setItalic(hidden);
    button->setFont(font);
    button->setToolTip(patch != nullptr ? ColourTip(colour, cables, hidden) : QString());
    // New cables are drawn visible, so a button switched off for the patch before is checked again
    // to agree with them.
    SetColourShown(colour, true);
  }
}

void TPatchView::ShowMarks(const QString& marks) {
  TextDrawingMarks->setHtml(marks);
  TextDrawingMarks->setVisible(!marks.isEmpty());
}

void TPatchView::ShowControls() {
  FControlsHtml = ControlsHtml(FControls, FPerformanceControls ? &*FPerformanceControls : nullptr, FSlot);
  FControlsPending = true;
  // Passes the current setting back in, to work out the panel's visibility for the new text.
  SetControlsRoom(FControlsRoom);
}

void TPatchView::SetControlsRoom(bool room) {
  FControlsRoom = room;
  PanelControls->setVisible(room && !FControlsHtml.isEmpty());
  // Emptied at once, so no text of a file before stays behind.
  if (PanelControls->isVisible() || FControlsHtml.isEmpty()) FillControls();
}

// Laying the text out takes longer than drawing the patch: done only where it is seen.
void TPatchView::FillControls() {
  if (!FControlsPending) return;
  FControlsPending = false;
  TextControls->setHtml(FControlsHtml);
}

void TPatchView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Asks only whether something inside this view hides the panel, regardless of the windows around
  // it.
  if (PanelControls->isVisibleTo(this)) FillControls();
}

void TPatchView::FollowLink(const TModuleLink& link) {
  // The slot counts only for a performance. Switching redraws the scene and replaces
  // FContent.Modules, so the search has to come after it.
  if (FPerformanceControls && link.Slot != FSlot) ShowSlot(link.Slot);
  for (const TModuleItem* item : FContent.Modules)
    if (item->Location == link.Location && item->Index == link.Index) {
      if (OnModuleClicked) OnModuleClicked(*item);
      return;
    }
}

void TPatchView::SetColourShown(int colour, bool shown) {
  if (colour < 0 || colour >= kCableColourCount) return;
  for (QGraphicsPathItem* cable : FContent.CablesByColour[static_cast<size_t>(colour)]) cable->setVisible(shown);
  QToolButton* button = ButtonsColour[static_cast<size_t>(colour)];
  // setChecked emits toggled, which calls this method again with the same value; the comparison
  // stops it there. It also lets code and clicks share one path.
  if (button->isChecked() != shown) button->setChecked(shown);
}

// Writes the page for the whole file, not just the slot shown. The page is complete in memory
// before fileName is touched, and reason is set only when the result is false.
bool TPatchView::SaveSheet(const std::string& fileName, std::string& reason) const {
  const TDecodedFile* file = Shown();
  if (file == nullptr || !file->Result) {
    reason = "no file is shown";
    return false;
  }
  std::string page;
  const TKnowledgeSnapshot& knowledge = *FOpened.Knowledge();
  TPatchSheet(knowledge.DisplayRules(), knowledge.PanelTable()).WritePage(*file, file->Path, page);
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
  // An empty name means the dialog was cancelled, so the status line keeps its text.
  if (chosen.isEmpty()) return;
  std::string reason;
  if (SaveSheet(QStringToFileName(chosen), reason))
    LabelStatus->setText(QStringLiteral("Sheet saved: ") + chosen);
  else
    LabelStatus->setText(QStringLiteral("Could not save the sheet: ") + DisplayText(reason));
}

}  // namespace ps
