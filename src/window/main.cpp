// The desktop window. A FILE argument (as a file manager gives it) or "--dump FILE" puts FILE into
// the file-name field and runs the info dump once the window shows; "--screenshot PNG" then saves a
// picture of the window and ends the program without touching the settings file.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <iostream>

#include "window/FormMain.h"
#include "window/TextConversion.h"
#include "common/AppEnvironment.h"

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
  parser.addOptions({dump, screenshot, settings});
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
  QTimer::singleShot(0, &form, [&] {
    if (!patch.isEmpty()) form.OpenPatch(ps::ExistingFileName(patch));
    if (parser.isSet(screenshot)) {
      if (!form.grab().save(parser.value(screenshot), "PNG")) {
        std::cerr << "patchscope-gui: could not save " << parser.value(screenshot).toStdString() << '\n';
        status = 1;
      }
      QApplication::exit(status);
    }
  });
  int result = QApplication::exec();
  return status != 0 ? status : result;
}
