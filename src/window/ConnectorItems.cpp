/*
 * Draws connectors as circles and stubs as a line ending in a diamond, as child items of a module.
 * The constructors convert the geometry's points to the module's pixels once, and painting and
 * bounds then work from the stored points. What paint draws has to stay inside boundingRect, since
 * Qt relies on it when it repaints.
 */
#include "window/ConnectorItems.h"

#include <QPainter>
#include <QPolygonF>

#include "report/drawing/PanelLayout.h"
#include "window/DrawingStyle.h"

namespace ps {
namespace {

// With the corner at (100, 20), the point (130, 50) becomes (30, 30).
QPointF Local(TPoint point, TPoint corner) { return {point.X - corner.X, point.Y - corner.Y}; }

}  // namespace

TConnectorItem::TConnectorItem(const TConnectorPoint& point, TPoint corner, bool ring, QGraphicsItem* module)
    : QGraphicsItem(module), FCentre(Local(point.At, corner)), FRing(ring), FType(point.Type) {}

QRectF TConnectorItem::boundingRect() const {
  // The 2 extra pixels hold the outer half of the pen, 1.2 for the ring's 2.4 wide line.
  double reach = (FRing ? kPanelJackRadius : kBoxJackRadius) + 2;
  return {FCentre.x() - reach, FCentre.y() - reach, 2 * reach, 2 * reach};
}

// A ring of two colours has the first as its rim on a tinted face; a dot of two, the second as its
// rim.
void TConnectorItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // An underscore in the type separates two colours; the part after it is looked up for the rim of
  // a dot.
  size_t second = FType.find('_');
  bool two = second != std::string::npos;
  if (FRing) {
    painter->setPen(QPen(ConnectorColour(FType), 2.4));
    painter->setBrush(TwoColourFill(FType));
    painter->drawEllipse(FCentre, kPanelJackRadius, kPanelJackRadius);
    return;
  }
  painter->setPen(two ? QPen(ConnectorColour(std::string_view(FType).substr(second + 1)), 1.6) : QPen(ink::kText, 0.8));
  painter->setBrush(ConnectorColour(FType));
  painter->drawEllipse(FCentre, kBoxJackRadius, kBoxJackRadius);
}

TStubItem::TStubItem(const TStub& stub, TPoint corner, QGraphicsItem* module)
    : QGraphicsItem(module), FEdge(Local(stub.Edge, corner)), FEnd(Local(stub.At, corner)) {}

QRectF TStubItem::boundingRect() const {
  // The end may lie left of or above the edge, which gives a negative width or height;
  // normalized() corrects that before the margins are added. They cover the diamond's half width
  // and its pen.
  return QRectF(FEdge, FEnd).normalized().adjusted(-kStubMark - 1, -kStubMark - 1, kStubMark + 1, kStubMark + 1);
}

void TStubItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(QPen(ink::kFault, 1.4));
  painter->drawLine(FEdge, FEnd);
  painter->setBrush(Qt::white);
  QPolygonF diamond({FEnd + QPointF(-kStubMark, 0), FEnd + QPointF(0, -kStubMark), FEnd + QPointF(kStubMark, 0),
                     FEnd + QPointF(0, kStubMark)});
  painter->drawPolygon(diamond);
}

}  // namespace ps
