#pragma once
// A window on a temporary settings file and temporary knowledge folders, never on the files beside
// the test program.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QStringList>
#include <filesystem>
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
  // folder).
  TFormMain& OpenWindow(const std::string& infoDirectory = {});
  void CloseWindow() { Form.reset(); }
  // The child of that object name, which must exist.
  template <typename Widget>
  Widget& Child(const char* name) {
    Widget* widget = Form->findChild<Widget*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no child ") + name);
    return *widget;
  }
  QStringList MemoLines() { return Child<QPlainTextEdit>("MemoDebug").toPlainText().split(QLatin1Char('\n')); }

  // A folder holding copies of the project's two knowledge files, so no test can change them.
  std::string CopyOfProjectKnowledge() const;

  void WriteSettings(const std::string& text) const;
  std::string ReadSettings() const;

  fixtures::TTempDir TempDir;
  const std::filesystem::path& Folder = TempDir.Path();
  std::string SettingsFileName;
  std::string EmptyInfoDirectory;
  std::unique_ptr<TFormMain> Form;
};

// The project's own template folder.
std::string ProjectTemplatesDirectory();

}  // namespace ps::testing
