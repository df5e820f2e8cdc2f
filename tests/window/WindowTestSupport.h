#pragma once
// A window on a temporary settings file and temporary knowledge folders, never on the files beside
// the test program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "window/FormMain.h"
#include "support/TempDir.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace ps::testing {

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // A shown window whose commands read the knowledge from infoDirectory (default: an empty
  // folder) and write beside it, as in a build tree.
  TFormMain& OpenWindow(const std::string& infoDirectory = {});
  // The same as an installed program, which has no folder of its own to write into.
  TFormMain& OpenInstalledWindow(const std::string& infoDirectory = {});
  void CloseWindow() { Form.reset(); }
  // The child of that object name, which must exist.
  template <typename Widget>
  Widget& Child(const char* name) {
    Widget* widget = Form->findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no child ") + name);
    return *widget;
  }
  QStringList MemoLines() { return Child<QPlainTextEdit>("MemoDebug").toPlainText().split(QLatin1Char('\n')); }

  // A folder holding copies of the project's two knowledge files, so no test can change them;
  // withDrawing: its display rules and panel table too.
  std::string CopyOfProjectKnowledge(bool withDrawing = false) const;

  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;

  fixtures::TTempDir TempDir;
  const std::filesystem::path& Folder = TempDir.Path();
  std::string SettingsFileName;
  std::string EmptyInfoDirectory;
  std::unique_ptr<TFormMain> Form;

private:
  TFormMain& Open(const TCommandPaths& paths);
};

// Answers each modal dialog of type TDialog that shows while it lives with the action, which
// must close it, and counts them. It looks for them as the event loop runs, also in the loops of
// the commands before their dialogs show.
template <typename TDialog>
class TModalAnswer {
public:
  explicit TModalAnswer(std::function<void(TDialog&)> action) : FAction(std::move(action)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget())) {
        ++Count;
        FAction(*dialog);
      }
    });
    FTimer.start(5);
  }

  int Count = 0;

private:
  std::function<void(TDialog&)> FAction;
  QTimer FTimer;
};

// The project's own template folder.
std::string ProjectTemplatesDirectory();

}  // namespace ps::testing
