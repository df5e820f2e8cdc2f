#pragma once
// The fixed items of a panel, the same on every module of its type: its labels, lines, lamps,
// level meters, displays and pictures, in the panel's pixels. Made once for each panel a drawing
// shows, and kept by the modules drawn with it, after the panel table has gone.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace ps {

struct TPanel;

class TPanelFace {
public:
  explicit TPanelFace(const TPanel& panel);

  void Paint(QPainter& painter) const;

private:
  struct TLabel {
    QPointF At;  // the start of its baseline
    QString Text;
  };
  struct TShape {
    QRectF Rect;
    bool Filled = false;
  };

  std::vector<TLabel> FLabels;
  std::vector<QLineF> FThinLines;
  std::vector<QLineF> FThickLines;
  std::vector<QPointF> FLamps;  // centres
  std::vector<QRectF> FMeters;
  // Displays, frames and pictures.
  std::vector<TShape> FShapes;
};

// The faces of the panels drawn, one each.
class TPanelFaces {
public:
  std::shared_ptr<const TPanelFace> Of(const TPanel& panel);

private:
  std::unordered_map<const TPanel*, std::shared_ptr<const TPanelFace>> FFaces;
};

}  // namespace ps
