#pragma once
// The one window of the program: the file-name row, the command buttons, the two report options,
// the font size buttons and the text area that shows every report and message. The window holds
// the program's state (the opened file with its report, the knowledge, the options) and wires its
// controls to the commands of the app; the view area beside the text area shows the same file.
#include <QWidget>
#include <memory>
#include <string>

#include "app/CommandPaths.h"
#include "app/KnowledgeFiles.h"
#include "app/OpenedFile.h"
#include "common/AppEnvironment.h"
#include "window/ViewArea.h"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ps {

class TKeyPreview;
class TMemoMessageSink;
class TOpenDialog;

class TFormMain : public QWidget {
public:
  // Font sizes that the "+" and "--" buttons step between.
  static constexpr int MinFontSize = 4;
  static constexpr int MaxFontSize = 20;
  // The point size of the text area's design font, where the font buttons start while no size
  // has been chosen.
  static constexpr int DesignFontSize = 8;
  // The window's size at its first start, on a screen of that size (its room for windows): the
  // design size on a small screen, else one that shows the library list's columns beside the
  // drawing.
  static QSize FirstSize(const QSize& screen);

  // The settings are read from and written to settingsFileName.
  explicit TFormMain(const TCommandPaths& paths = TCommandPaths::Installed(),
                     std::string settingsFileName = IniFileName(), QWidget* parent = nullptr);
  ~TFormMain() override;

  const std::string& SettingsFileName() const { return FSettingsFileName; }

  const std::string& PatchName() const { return FPatchName; }
  // 0 while no size has been chosen: the text area then keeps its design font.
  int FontSize() const { return FFontSize; }
  bool DumpBinary() const { return FDumpBinary; }
  bool DumpKnowledge() const { return FDumpKnowledge; }
  // Whether a file whose only fault is its CRC is dumped without asking.
  bool IgnoreCrc() const { return FIgnoreCrc; }
  // The folder the HTML reference was last saved in, where the save dialog starts; empty before.
  const std::string& HtmlFolder() const { return FHtmlFolder; }
  // The file of the last info dump, decoded once for the report and every view.
  const TOpenedFile& OpenedFile() const { return *FOpenedFile; }
  const TKnowledgeFiles& Knowledge() const { return *FKnowledge; }

  // Each setter does nothing when the value is the stored one; otherwise it stores the value and
  // brings its control in step.
  void SetPatchName(const std::string& patchName);
  void SetFontSize(int fontSize);
  void SetDumpBinary(bool dumpBinary);
  void SetDumpKnowledge(bool dumpKnowledge);
  void SetIgnoreCrc(bool ignoreCrc) { FIgnoreCrc = ignoreCrc; }
  // Whether the window may ask a question (a file with a wrong CRC: show it anyway?); not when a
  // script takes a picture of it.
  void SetAsks(bool asks) { FAsks = asks; }

  void LoadSettings();
  // Writes the settings file, making its folder first where it is missing.
  void SaveSettings();
  void BrowsePatch();
  // The file put into the file-name field and its info dump shown: a file named on the command
  // line (as a file manager opens it) or dropped on the window.
  void OpenPatch(const std::string& fileName);

  // The views that share the text area's place, through the view area.
  void ShowView(TWindowView view) { FViewArea->Show(view); }
  TWindowView View() const { return FViewArea->View(); }
  void OpenLibraryFolder(const std::string& folder) { FViewArea->OpenLibraryFolder(folder); }
  TPatchView& Drawing() const { return FViewArea->Drawing(); }
  TLibraryView& Library() const { return FViewArea->Library(); }

  // The commands of the buttons and keys. The info dump of a file whose only fault is its CRC asks
  // whether to show it anyway (unless IgnoreCrc), and does so on yes. Make HTML writes beside the
  // knowledge in a build tree; an installed program asks where.
  void InfoDump();
  void MakeHtml();
  void ExportKnowledge();
  void DumpParamKnowledge();

protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateControls();
  void ConnectControls();
  // The panels follow the window: the top panel and its rows keep to the top and right edges,
  // the text area fills the rest.
  void AlignControls();
  // The smallest window that shows the memo at its minimum width and with room for its scroll bars.
  QSize LayoutMinimumSize() const;
  // The knowledge the views draw and list with: the opened file's; before the first open, read
  // now without a word in the text area.
  std::shared_ptr<const TKnowledgeSnapshot> ViewKnowledge();
  // The info dump with the options of the window; its exit status.
  int DumpOpenedFile(bool ignoreCrc);
  // The display rules and the panels, read anew for each dump as the knowledge is: the dump keeps
  // them in the snapshot it decodes with, for the drawing.
  void LoadDrawingKnowledge();
  // After a failed dump: whether the file failed by its CRC alone and the user wants it shown.
  bool ShowAnyway();
  // The save dialog of Make HTML, starting in the folder last used; false when cancelled.
  bool AskHtmlFileName(std::string& fileName);

  void FormCreate();
  void FormClose();
  void FormDestroy();
  void FormKeyDown(const QKeyEvent& event);
  void FormResize();
  void SpeedButton1Click();
  void SpeedButton2Click();
  // Left and top from the frame's corner, width and height of the area inside the frame: the
  // same measures the settings store.
  void SetBounds(int left, int top, int width, int height);

  TCommandPaths FPaths;
  std::string FSettingsFileName;
  // The patch and the report lines, with the knowledge the patch was decoded with.
  std::unique_ptr<TOpenedFile> FOpenedFile;
  std::string FPatchName;
  int FFontSize = 0;
  bool FDumpBinary = false;
  bool FDumpKnowledge = false;
  bool FIgnoreCrc = false;
  bool FAsks = true;
  std::string FHtmlFolder;
  int FSavedSelStart = 0;
  std::unique_ptr<TKnowledgeFiles> FKnowledge;
  bool FParamDumpAllowed = false;

  QFrame* PanelTop = nullptr;
  QFrame* PanelAddress = nullptr;
  QPushButton* BitBtnBrowseInputFile = nullptr;
  QLineEdit* EditPatchName = nullptr;
  QPushButton* BitBtnDoIt = nullptr;
  QPushButton* BitBtnMakeHtml = nullptr;
  QPushButton* BitBtnDumpParameterKnowledge = nullptr;
  QCheckBox* CheckBoxDumpBinary = nullptr;
  QCheckBox* CheckBoxDumpKnowledge = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QFrame* Panel1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* BitBtnexit = nullptr;
  QFrame* PanelInfo = nullptr;
  QPlainTextEdit* MemoDebug = nullptr;
  TOpenDialog* OpenDialog = nullptr;
  TKeyPreview* FKeyPreview = nullptr;

  std::unique_ptr<TViewArea> FViewArea;
  std::unique_ptr<TMemoMessageSink> FSink;
};

}  // namespace ps
