#pragma once
// The drawn patch: a tab beside the report that shows the VA and FX areas of the file last dumped,
// decoded anew with its slots (a performance shows the slot its selector names). Cables are shown
// by colour as the patch's visibility flags say, and a button per colour toggles them; the wheel
// and Ctrl + and - zoom, dragging pans; hovering a module shows its values, clicking it asks for
// its block of the report. "Save sheet..." writes the file's patch sheet.
#include <QGraphicsView>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "format/FileDecoder.h"
#include "window/PatchScene.h"
#include "window/ViewKnowledge.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace ps {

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
  TPatchView(const std::string& infoDirectory, QWidget* parent);
  ~TPatchView() override;

  // Decodes the file and draws it; a file that does not load leaves the drawing empty with the
  // reason above it.
  void ShowFile(const std::string& fileName);
  void Clear();
  // The file's sheet into fileName; false with the reason.
  bool SaveSheet(const std::string& fileName, std::string& reason) const;
  // Asks where, then saves.
  void SaveSheetAs();

  // 0 for slot A; the view shows a slot only for a performance.
  void ShowSlot(int slot);
  void SetColourShown(int colour, bool shown);

  std::function<void(int location, int moduleIndex, int slot)> OnModuleClicked;

  const TSceneContent& Content() const { return FContent; }
  TZoomView& View() const { return *FView; }
  const TPatch* ShownPatch() const;
  int Slot() const { return FSlot; }

private:
  void Draw();

  TViewKnowledge FKnowledge;
  TPatch FPatch;
  std::unique_ptr<TFileDecoder> FDecoder;
  const TDecodedFile* FFile = nullptr;
  std::string FFileName;
  int FSlot = 0;
  TSceneContent FContent;

  QGraphicsScene* FScene = nullptr;
  TZoomView* FView = nullptr;
  QComboBox* ComboSlot = nullptr;
  std::array<QToolButton*, 8> ButtonsColour{};
  QPushButton* BitBtnSaveSheet = nullptr;
  QLabel* LabelStatus = nullptr;
};

}  // namespace ps
