/*
 * Turns a panel's description into ready-made drawing shapes once and paints them for each module
 * that shows the panel. The TPanelFace constructor copies positions and converted texts into lists
 * grouped by pen and brush, so Paint sets each style once for most groups and reads nothing from
 * the panel. TPanelFaces shares one face among all requests for the same panel.
 */
#include "window/PanelFace.h"

#include <QPainter>

#include "knowledge/Panel.h"
#include "report/drawing/PanelLayout.h"
#include "window/DrawingStyle.h"
#include "window/TextConversion.h"

namespace ps {

TPanelFace::TPanelFace(const TPanel& panel) {
  for (const TPanelLabel& label : panel.Labels)
    FLabels.push_back({QPointF(label.X, label.Y + kLabelBaseline), DisplayText(label.Text)});
  for (const TPanelLine& line : panel.Lines) {
    // A horizontal line of length 30 from (5, 10) ends at (35, 10), a vertical one at (5, 40).
    QPointF from(line.X, line.Y);
    QPointF to = from + (line.Direction == TPanelLineDirection::Horizontal ? QPointF(line.Length, 0) : QPointF(0, line.Length));
    (line.Weight == TPanelLineWeight::Thin ? FThinLines : FThickLines).push_back({from, to});
  }
  for (const TPanelLed& led : panel.Leds) {
    if (led.Style == TPanelLedStyle::Vu)
      FMeters.push_back(QRectF(led.X, led.Y, kMeterWidth, kMeterHeight));
    else
      FLamps.push_back(QPointF(led.X + kLedRadius, led.Y + kLedRadius));
  }
  for (const TPanelGraph& graph : panel.Graphs) FShapes.push_back({QRectF(graph.X, graph.Y, graph.Width, graph.Height), false});
  for (const TPanelOther& other : panel.Others) {
    // These kinds are painted as solid areas without an outline; the others, like the graphs, are
    // outlines without a fill.
    bool filled = other.What == TPanelOtherKind::Bitmap || other.What == TPanelOtherKind::Amplifier ||
                  other.What == TPanelOtherKind::Trig1 || other.What == TPanelOtherKind::Trig2;
    FShapes.push_back({QRectF(other.X, other.Y, other.Width, other.Height), filled});
  }
}

void TPanelFace::Paint(QPainter& painter) const {
  painter.setFont(DrawingFont(9));
  painter.setPen(ink::kLabel);
  for (const TLabel& label : FLabels) painter.drawText(label.At, label.Text);
  painter.setPen(QPen(ink::kDark, 0.8));
  painter.drawLines(FThinLines.data(), static_cast<int>(FThinLines.size()));
  painter.setPen(QPen(ink::kDark, 2));
  painter.drawLines(FThickLines.data(), static_cast<int>(FThickLines.size()));
  painter.setPen(QPen(ink::kText, 0.5));
  painter.setBrush(ink::kLamp);
  for (const QPointF& lamp : FLamps) painter.drawEllipse(lamp, kLedRadius, kLedRadius);
  // The meters take the pen and brush set for the lamps, so they must be drawn before the shapes
  // change both.
  painter.drawRects(FMeters.data(), static_cast<int>(FMeters.size()));
  for (const TShape& shape : FShapes) {
    painter.setPen(shape.Filled ? Qt::NoPen : QPen(ink::kGrey, 0.8));
    painter.setBrush(shape.Filled ? QBrush(ink::kPicture) : Qt::NoBrush);
    painter.drawRect(shape.Rect);
  }
}

std::shared_ptr<const TPanelFace> TPanelFaces::Of(const TPanel& panel) {
  // The key is the panel's address, not its content, so a panel must stay in place while this map
  // is in use. One lookup both finds a face and reserves the empty entry filled below.
  auto [face, added] = FFaces.try_emplace(&panel);
  if (added) face->second = std::make_shared<const TPanelFace>(panel);
  return face->second;
}

}  // namespace ps
