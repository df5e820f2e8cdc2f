#pragma once
// The ends of the cables on a module: its connectors, coloured by type (rings on a panel, dots on a
// box), and the stubs of the connectors the knowledge does not list, each an item of its module's
// in the module's pixels.
#include <QGraphicsItem>
#include <string>
#include <string_view>

#include "report/sheet/PatchGeometry.h"

namespace ps {

class TConnectorItem : public QGraphicsItem {
public:
  // corner: the module's top left corner in the geometry's pixels; ring: a panel's connector.
  TConnectorItem(const TConnectorPoint& point, TPoint corner, bool ring, QGraphicsItem* module);
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  QPointF Centre() const { return FCentre; }

private:
  QPointF FCentre;
  bool FRing;
  // The knowledge's type, as the colours are told by it.
  std::string FType;
};

// A line out of the module's edge to a diamond, where the cables of that connector end.
class TStubItem : public QGraphicsItem {
public:
  TStubItem(const TStub& stub, TPoint corner, QGraphicsItem* module);
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Where the cables end.
  QPointF End() const { return FEnd; }

private:
  QPointF FEdge;
  QPointF FEnd;
};

}  // namespace ps
