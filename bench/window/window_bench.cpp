// The window's speed as a user meets it, offscreen: listing a large library in the library view
// (how long until every file is listed, and how late the window's event loop answers meanwhile),
// and opening a patch (its info dump and its drawing), in the report view and in the drawing view.
//   patchscope-window-bench FOLDER PATCH_FILE
// Run it pinned to one core (taskset -c N) for the figures of one core: the listing's thread and
// the window then share it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "window/FormMain.h"
#include "window/LibraryView.h"
#include "window/PatchView.h"

namespace {

// How late a timer meant to fire every 5 ms fires, while the listing runs.
class TLatencyProbe {
public:
  TLatencyProbe() {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      qint64 now = FClock.nsecsElapsed();
      if (FLast > 0) FLate.push_back((now - FLast) / 1000 - 5000);
      FLast = now;
    });
    FClock.start();
    FTimer.start();
  }
  void Stop() { FTimer.stop(); }
  // Microseconds.
  qint64 Percentile(double p) {
    if (FLate.empty()) return 0;
    std::sort(FLate.begin(), FLate.end());
    return std::max<qint64>(0, FLate[static_cast<size_t>(p * static_cast<double>(FLate.size() - 1))]);
  }

private:
  QTimer FTimer;
  QElapsedTimer FClock;
  qint64 FLast = 0;
  std::vector<qint64> FLate;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc < 3) {
    std::fprintf(stderr, "usage: patchscope-window-bench FOLDER PATCH_FILE\n");
    return 2;
  }
  ps::InitApplicationNames();
  QApplication application(argc, argv);
  std::filesystem::path settings = std::filesystem::temp_directory_path() / "patchscope-window-bench.INI";
  std::filesystem::remove(settings);
  ps::TFormMain form(ps::TCommandPaths::Installed(), settings.string());
  form.show();
  QCoreApplication::processEvents();

  TLatencyProbe probe;
  QElapsedTimer clock;
  clock.start();
  form.OpenLibraryFolder(argv[1]);
  while (form.Library().Listing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  double listSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
  probe.Stop();
  std::printf("listing %d files: %.2f s; event loop late by at most %.1f ms (99th percentile %.1f ms)\n",
              form.Library().EntryCount(), listSeconds, static_cast<double>(probe.Percentile(1.0)) / 1000,
              static_cast<double>(probe.Percentile(0.99)) / 1000);

  // In the report view the drawing is made but not painted; in the drawing view the events that
  // follow paint it too.
  for (ps::TWindowView view : {ps::TWindowView::Report, ps::TWindowView::Drawing}) {
    form.ShowView(view);
    std::vector<double> opens;
    for (int i = 0; i < 21; ++i) {
      clock.restart();
      form.OpenPatch(argv[2]);
      QCoreApplication::processEvents();
      opens.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    std::printf("opening %s in the %s view (report and drawing, %zu modules): median %.1f ms, slowest %.1f ms\n",
                argv[2], view == ps::TWindowView::Report ? "report" : "drawing",
                form.Drawing().Content().Modules.size(), opens[opens.size() / 2], opens.back());
  }
  std::filesystem::remove(settings);
  return 0;
}
