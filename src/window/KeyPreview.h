#pragma once
// Shows the window every key press before the focused control gets it, and never consumes it.
#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ps {

class TKeyPreview : public QObject {
public:
  using THandler = std::function<void(const QKeyEvent&)>;

  // Watches the whole application (a key reaches the focused control, not the window) and hands
  // on the key presses meant for a control of this window.
  TKeyPreview(QWidget& window, THandler handler);
  ~TKeyPreview() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget& FWindow;
  THandler FHandler;
};

}  // namespace ps
