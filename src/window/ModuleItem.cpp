#include "window/ModuleItem.h"

#include <QCursor>
#include <QPainter>

#include "window/DrawingStyle.h"
#include "window/PanelFace.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// The baselines of a panel's title, of a box's name, and of a box's type below its name.
constexpr double kTitleBaseline = 9;
constexpr double kNameBaseline = 12;
constexpr double kTypeBelowBaseline = 25;

// A panel fills its place; a box leaves a pixel free all round.
QRectF Face(const TModuleBox& box) {
  if (box.Panel != nullptr) return {0, 0, box.Width(), box.PixelHeight()};
  return {1, 1, box.Width() - 2, box.PixelHeight() - 2};
}

}  // namespace

TModuleItem::TModuleItem(const TModuleBox& box, int location, std::shared_ptr<const TPanelFace> face)
    : QGraphicsRectItem(Face(box)),
      Location(location),
      Index(box.Index),
      Module(box.Module),
      FFace(std::move(face)),
      FName(DisplayText(box.ShownName) + (box.NameClipped ? QStringLiteral("\u2026") : QString())),
      FType(DisplayText(TypeLabel(box))),
      FTypeShown(box.TypeShown),
      FDescribed(box.Described),
      FRows(box.Height) {
  setBrush(ModuleColour(box.Color));
  setPen(box.Described ? QPen(ink::kGrey, 1) : QPen(ink::kFault, 1, Qt::DashLine));
  setCursor(Qt::PointingHandCursor);
  setAcceptHoverEvents(true);
}

void TModuleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Drawn darker under the mouse, as it can be clicked.
  painter->setPen(FHovered ? QPen(Qt::black, 2, pen().style()) : pen());
  painter->setBrush(brush());
  painter->drawRoundedRect(rect(), 3, 3);
  if (FFace != nullptr) {
    PaintTitle(*painter);
    FFace->Paint(*painter);
  } else {
    PaintBoxLabels(*painter);
  }
}

void TModuleItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  FHovered = true;
  update();
  QGraphicsRectItem::hoverEnterEvent(event);
}

void TModuleItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  FHovered = false;
  update();
  QGraphicsRectItem::hoverLeaveEvent(event);
}

void TModuleItem::PaintTitle(QPainter& painter) const {
  painter.setPen(ink::kText);
  painter.setFont(DrawingFont(static_cast<int>(kPanelNameSize), true));
  painter.drawText(QPointF(kPanelNameInset, kTitleBaseline), FName);
  if (!FTypeShown) return;
  double after = kPanelNameInset + painter.fontMetrics().horizontalAdvance(FName) + kLabelGap;
  painter.setFont(DrawingFont(static_cast<int>(kPanelTypeSize)));
  painter.setPen(ink::kGrey);
  painter.drawText(QPointF(after, kTitleBaseline), FType);
}

// The type's name below its own in a box of two rows or more, else at the right end.
void TModuleItem::PaintBoxLabels(QPainter& painter) const {
  painter.setPen(ink::kText);
  painter.setFont(DrawingFont(static_cast<int>(kNameSize)));
  painter.drawText(QPointF(kNameInset, kNameBaseline), FName);
  painter.setFont(DrawingFont(static_cast<int>(kTypeSize)));
  painter.setPen(FDescribed ? ink::kGrey : ink::kFault);
  if (FRows >= 2) {
    painter.drawText(QPointF(kNameInset, kTypeBelowBaseline), FType);
  } else {
    double width = painter.fontMetrics().horizontalAdvance(FType);
    painter.drawText(QPointF(kPanelWidth - kTypeInset - width, kNameBaseline), FType);
  }
}

}  // namespace ps
