#include "window/KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ps {

TKeyPreview::TKeyPreview(QWidget& window, THandler handler)
    : QObject(&window), FWindow(window), FHandler(std::move(handler)) {
  QCoreApplication::instance()->installEventFilter(this);
}

TKeyPreview::~TKeyPreview() {
  if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  // A key the focused control leaves alone travels on to its parents and passes this filter once
  // more for each of them; only its first receiver, the focused control, counts.
  QWidget* focused = FWindow.focusWidget();
  QWidget* firstReceiver = focused ? focused : &FWindow;
  if (watched == firstReceiver) FHandler(*static_cast<QKeyEvent*>(event));
  return false;
}

}  // namespace ps
