// The desktop window. A FILE argument (as a file manager gives it) or "--dump FILE" puts FILE into
// the file-name field and runs the info dump once the window shows; "--screenshot PNG" then saves a
// picture of the window and ends the program without touching the settings file. "--help" and
// "--version" print without a display, as the toolkit's window application needs one.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <functional>
#include <iostream>
#include <string_view>

#include "common/AppEnvironment.h"
#include "window/FormMain.h"
#include "window/LibraryView.h"
#include "window/TextConversion.h"

namespace {

struct TWindowOptions {
  TWindowOptions();

  QCommandLineParser Parser;
  QCommandLineOption Dump{QStringLiteral("dump"), QStringLiteral("Show the report of FILE at start."),
                          QStringLiteral("FILE")};
  QCommandLineOption IgnoreCrc{QStringLiteral("ignore-crc"),
                               QStringLiteral("Show a file whose only fault is its CRC without asking (the file "
                                              "given at start and every file opened after)."),
                               QString()};
  QCommandLineOption Screenshot{QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window to PNG and quit."), QStringLiteral("PNG")};
  QCommandLineOption Settings{QStringLiteral("settings"),
                              QStringLiteral("Use FILE as the settings file (default: the one named above)."),
                              QStringLiteral("FILE")};
  QCommandLineOption Library{QStringLiteral("library"), QStringLiteral("List FOLDER in the library view at start."),
                             QStringLiteral("FOLDER")};
  QCommandLineOption View{QStringLiteral("view"), QStringLiteral("Show the report, drawing or library view at start."),
                          QStringLiteral("VIEW")};
};

TWindowOptions::TWindowOptions() {
  // Unwrapped, unlike the options' texts, so that the whole name can be copied.
  Parser.setApplicationDescription(QStringLiteral("Patchscope window: reports of patch and performance files\n"
                                                  "Settings file: %1")
                                       .arg(ps::FileNameToQString(ps::IniFileName())));
  Parser.addHelpOption();
  Parser.addVersionOption();
  Parser.addOptions({Dump, IgnoreCrc, Screenshot, Settings, Library, View});
  Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("Show the report of FILE at start (as --dump)."),
                               QStringLiteral("[FILE]"));
}

bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word == "--") break;
    for (std::string_view option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
      if (word == option) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ps::InitApplicationNames();
  QCoreApplication::setApplicationName(QStringLiteral("patchscope-gui"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PATCHSCOPE_VERSION));
  TWindowOptions options;
  QCommandLineParser& parser = options.Parser;
  if (AsksForHelpOrVersion(argc, argv)) {
    // Prints and ends the program, unless the word was the value of an option.
    QCoreApplication core(argc, argv);
    parser.process(core);
  }
  QApplication application(argc, argv);
  parser.process(application);
  // A file manager names the file to open as the one argument.
  QString patch = parser.isSet(options.Dump) ? parser.value(options.Dump) : parser.positionalArguments().value(0);

  std::string settingsFile =
      parser.isSet(options.Settings) ? ps::ExistingFileName(parser.value(options.Settings)) : ps::IniFileName();
  ps::TFormMain form(ps::TCommandPaths::Installed(), settingsFile);
  form.SetIgnoreCrc(parser.isSet(options.IgnoreCrc));
  QString screenshot = parser.value(options.Screenshot);
  // A picture taken by a script has nobody to answer a question.
  form.SetAsks(screenshot.isEmpty());
  form.show();

  int status = 0;
  // The picture, once the library (if any) is listed.
  std::function<void()> shoot = [&] {
    if (form.Library().Listing()) {
      QTimer::singleShot(50, &form, shoot);
      return;
    }
    if (!form.grab().save(screenshot, "PNG")) {
      std::cerr << "patchscope-gui: could not save " << screenshot.toStdString() << '\n';
      status = 1;
    }
    QApplication::exit(status);
  };
  QTimer::singleShot(0, &form, [&] {
    if (parser.isSet(options.Library)) form.OpenLibraryFolder(ps::ExistingFileName(parser.value(options.Library)));
    if (!patch.isEmpty()) form.OpenPatch(ps::ExistingFileName(patch));
    QString shown = parser.value(options.View);
    if (shown == QStringLiteral("report")) form.ShowView(ps::TWindowView::Report);
    if (shown == QStringLiteral("drawing")) form.ShowView(ps::TWindowView::Drawing);
    if (shown == QStringLiteral("library")) form.ShowView(ps::TWindowView::Library);
    if (parser.isSet(options.Screenshot)) shoot();
  });
  int result = QApplication::exec();
  return status != 0 ? status : result;
}
