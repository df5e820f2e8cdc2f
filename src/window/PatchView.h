#pragma once
// The drawn patch: a view beside the report that shows the VA and FX areas of the window's opened
// file, as its info dump decoded it with its slots (a performance shows the slot its selector
// names), drawn as the patch sheet draws it with the display rules and panels of its knowledge.
// Every cable is shown at first, and a button per cable colour toggles them (those of the colours
// the patch hides are marked so); the wheel and Ctrl + and - zoom, dragging pans; hovering a
// control, a connector or a module shows its values, clicking a module asks for its block of the
// report. Below the drawing, what it cannot show plainly is listed. "Save sheet..." writes the
// file's patch sheet.
#include <QGraphicsView>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/OpenedFile.h"
#include "report/controls/PatchControls.h"
#include "report/controls/PerformanceControls.h"
#include "report/sheet/CablePalette.h"
#include "window/PatchScene.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QToolButton;

namespace ps {

class THoverTexts;
struct TModuleLink;

// The graphics view: zooms with the wheel around the mouse and tells of a click on a module.
class TZoomView : public QGraphicsView {
public:
  explicit TZoomView(QGraphicsScene* scene, QWidget* parent);
  void ZoomBy(double factor);
  // The whole drawing in view, but never larger than its own size; done when next shown where the
  // view is hidden now.
  void FitAll();

  std::function<void(const TModuleItem&)> OnModuleClicked;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool FFitPending = false;
  // The drawing follows the view's size until the reader zooms.
  bool FFitted = false;
};

class TPatchView : public QWidget {
public:
  // Draws what file holds, which must outlive the view's use of it.
  TPatchView(const TOpenedFile& file, QWidget* parent);
  ~TPatchView() override;

  // Draws the file opened now; a file that did not load leaves the drawing empty with the reason
  // above it.
  void ShowOpenedFile();
  void Clear();
  // The file's sheet into fileName; false with the reason.
  bool SaveSheet(const std::string& fileName, std::string& reason) const;
  // Asks where, then saves.
  void SaveSheetAs();

  // 0 for slot A; the view shows a slot only for a performance.
  void ShowSlot(int slot);
  void SetColourShown(int colour, bool shown);

  std::function<void(const TModuleItem& item)> OnModuleClicked;

  const TSceneContent& Content() const { return FContent; }
  TZoomView& View() const { return *FView; }
  // The pane beside the drawing with the patch's controls (knob pages, controllers, morphs,
  // settings, last notes; a performance's settings, slots and global knobs); hidden while it holds
  // nothing. A module named there is a link: clicked, it is shown as a click on the module shows it.
  QWidget& ControlsPanel() const { return *PanelControls; }
  QTextBrowser& ControlsText() const { return *TextControls; }
  // Whether the panel has room beside the drawing (not where the drawing is a preview beside the
  // library list); shown there where it holds something.
  void SetControlsRoom(bool room);
  // Of the patch drawn.
  const TPatchControls& Controls() const { return FControls; }
  // The patch drawn: the file's, or the slot shown of a performance; none without a file.
  const TPatch* ShownPatch() const;
  int Slot() const { return FSlot; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Draw();
  // The buttons of the seven cable colours, all checked, those the patch's flags hide marked so,
  // and that of the eighth colour number where its cables are drawn.
  void ShowColourButtons(const TPatch* patch);
  void ShowMarks(const QString& marks);
  void ShowControls();
  // Puts the controls' text into the panel where it has changed since it was put there.
  void FillControls();
  // Shows the slot the link names, then acts as a click on its module.
  void FollowLink(const TModuleLink& link);
  // The texts of the values by the display rules of the knowledge the file was opened with.
  THoverTexts& Texts();
  // The file drawn: the opened file's once it has been shown, none before and after Clear.
  const TDecodedFile* Shown() const { return FShown ? FOpened.File() : nullptr; }

  const TOpenedFile& FOpened;
  bool FShown = false;
  int FSlot = 0;
  TSceneContent FContent;
  TPatchControls FControls;
  std::optional<TPerformanceControls> FPerformanceControls;
  QString FControlsHtml;
  bool FControlsPending = false;
  bool FControlsRoom = true;
  // Held while the texts are made by them.
  std::shared_ptr<const TDisplayRules> FTextRules;
  std::unique_ptr<THoverTexts> FTexts;

  QGraphicsScene* FScene = nullptr;
  TZoomView* FView = nullptr;
  QComboBox* ComboSlot = nullptr;
  std::array<QToolButton*, kCableColourCount> ButtonsColour{};
  QPushButton* BitBtnSaveSheet = nullptr;
  QLabel* LabelStatus = nullptr;
  QWidget* PanelControls = nullptr;
  QTextBrowser* TextControls = nullptr;
  QTextBrowser* TextDrawingMarks = nullptr;
};

}  // namespace ps
