#pragma once
// The area below the window's top panel: the report (the window's text area), the drawn patch and
// the library list share its place, and a row of buttons in the top panel chooses the one shown.
// Every view shows the window's opened file; the library's preview pane shows the same drawing.
#include <array>
#include <functional>
#include <string>

#include "app/OpenedFile.h"
#include "window/LibraryView.h"

class QFrame;
class QPlainTextEdit;
class QRect;
class QToolButton;
class QWidget;

namespace ps {

class TPatchView;

// In the order of their buttons.
enum class TWindowView { Report, Drawing, Library };
inline constexpr int kWindowViewCount = 3;

class TViewArea {
public:
  // report: the text area, whose place the other views share; buttonPanel: the panel whose button
  // row takes the view buttons; file: what the views show; knowledge: what a listing decodes with.
  // The text area and the file must outlive the area.
  TViewArea(QPlainTextEdit& report, QWidget& buttonPanel, const TOpenedFile& file,
            TLibraryView::TKnowledgeSource knowledge);
  ~TViewArea();
  TViewArea(const TViewArea&) = delete;
  TViewArea& operator=(const TViewArea&) = delete;

  void Show(TWindowView view);
  TWindowView View() const { return FView; }
  // The views take the text area's place, once the window has laid it out.
  void Align();
  // The place of the view buttons in their panel.
  QRect ButtonsGeometry() const;

  // The opened file is new: the drawing shows it.
  void ShowOpenedFile();
  // Shows the report at the module's block; false when the report has none for it.
  bool ShowModuleInReport(const TModule* module);
  // Lists the folder in the library view and shows it.
  void OpenLibraryFolder(const std::string& folder);

  TPatchView& Drawing() const { return *PatchView; }
  TLibraryView& Library() const { return *LibraryView; }

  // An entry of the library was selected: the window opens it.
  std::function<void(const std::string& path)> OnOpenFile;

private:
  void CreateButtons(QWidget& buttonPanel);
  QToolButton* Button(TWindowView view) const { return FButtons[static_cast<size_t>(view)]; }

  const TOpenedFile& FFile;
  QPlainTextEdit& FReport;
  QFrame* PanelViews = nullptr;
  std::array<QToolButton*, kWindowViewCount> FButtons{};
  TPatchView* PatchView = nullptr;
  TLibraryView* LibraryView = nullptr;
  TWindowView FView = TWindowView::Report;
};

}  // namespace ps
