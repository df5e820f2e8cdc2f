// The desktop window. A FILE argument (as a file manager gives it) or "--dump FILE" puts FILE into
// the file-name field and runs the info dump once the window shows; "--screenshot PNG" then saves a
// picture of the window and ends the program without touching the settings file.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <functional>
#include <iostream>

#include "common/AppEnvironment.h"
#include "window/FormMain.h"
#include "window/LibraryView.h"
#include "window/TextConversion.h"

int main(int argc, char** argv) {
  ps::InitApplicationNames();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("patchscope-gui"));
  QApplication::setApplicationVersion(QStringLiteral(PATCHSCOPE_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Patchscope window: reports of patch and performance files"));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption dump(QStringLiteral("dump"), QStringLiteral("Show the report of FILE at start."),
                          QStringLiteral("FILE"));
  QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window to PNG and quit."), QStringLiteral("PNG"));
  QCommandLineOption settings(QStringLiteral("settings"),
                              QStringLiteral("Use FILE as the settings file (default: the .INI beside the program, "
                                             "or in ~/.config/patchscope where that folder is read-only)."),
                              QStringLiteral("FILE"));
  QCommandLineOption library(QStringLiteral("library"), QStringLiteral("List FOLDER in the library view at start."),
                             QStringLiteral("FOLDER"));
  QCommandLineOption view(QStringLiteral("view"), QStringLiteral("Show the report, drawing or library view at start."),
                          QStringLiteral("VIEW"));
  parser.addOptions({dump, screenshot, settings, library, view});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Show the report of FILE at start (as --dump)."),
                               QStringLiteral("[FILE]"));
  parser.process(application);
  // A file manager names the file to open as the one argument.
  QString patch = parser.isSet(dump) ? parser.value(dump) : parser.positionalArguments().value(0);

  std::string settingsFile =
      parser.isSet(settings) ? ps::ExistingFileName(parser.value(settings)) : ps::IniFileName();
  ps::TFormMain form(ps::TCommandPaths::Installed(), settingsFile);
  form.show();

  int status = 0;
  // The picture, once the library (if any) is listed.
  std::function<void()> shoot = [&] {
    if (form.Library().Listing()) {
      QTimer::singleShot(50, &form, shoot);
      return;
    }
    if (!form.grab().save(parser.value(screenshot), "PNG")) {
      std::cerr << "patchscope-gui: could not save " << parser.value(screenshot).toStdString() << '\n';
      status = 1;
    }
    QApplication::exit(status);
  };
  QTimer::singleShot(0, &form, [&] {
    if (parser.isSet(library)) form.OpenLibraryFolder(ps::ExistingFileName(parser.value(library)));
    if (!patch.isEmpty()) form.OpenPatch(ps::ExistingFileName(patch));
    QString shown = parser.value(view);
    if (shown == QStringLiteral("report")) form.ShowView(ps::TWindowView::Report);
    if (shown == QStringLiteral("drawing")) form.ShowView(ps::TWindowView::Drawing);
    if (shown == QStringLiteral("library")) form.ShowView(ps::TWindowView::Library);
    if (parser.isSet(screenshot)) shoot();
  });
  int result = QApplication::exec();
  return status != 0 ? status : result;
}
