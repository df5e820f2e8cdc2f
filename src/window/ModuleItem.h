#pragma once
// A module on the drawing, at its place in the geometry: a panel (its title bar with the name and
// the type small, its fixed items; its controls and connectors are its child items) or a box with
// its name and type. It knows its area, its index and its module, for a click to its report block.
#include <QGraphicsRectItem>
#include <QString>
#include <memory>

#include "report/sheet/PatchGeometry.h"

namespace ps {

class TModule;
class TPanelFace;

class TModuleItem : public QGraphicsRectItem {
public:
  // face: the panel's fixed items, none for a box.
  TModuleItem(const TModuleBox& box, int location, std::shared_ptr<const TPanelFace> face);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  const int Location;
  const int Index;
  // The module drawn, of the patch drawn; it tells apart modules of one index. Never read through:
  // the patch may be gone before the drawing.
  const TModule* const Module;
  // The name as drawn: clipped with "…" where it does not fit.
  QString ShownName() const { return FName; }
  bool IsPanel() const { return FFace != nullptr; }

protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
  void PaintTitle(QPainter& painter) const;
  void PaintBoxLabels(QPainter& painter) const;

  std::shared_ptr<const TPanelFace> FFace;
  QString FName;
  QString FType;
  bool FTypeShown;
  bool FDescribed;
  int FRows;
  bool FHovered = false;
};

}  // namespace ps
