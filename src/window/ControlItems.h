#pragma once
// The controls of a panel on the drawing, each an item of its module's in the panel's pixels,
// showing the value the geometry gives it: a knob's pointer, a slider's level, the lit button of a
// group, the value's text on a flat button or a display.
#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QString>
#include <vector>

#include "knowledge/Panel.h"
#include "report/sheet/PatchGeometry.h"

namespace ps {

// What every control knows: the parameter or mode it shows, and its value (-1: not stored).
class TControlItem : public QGraphicsItem {
public:
  TControlItem(const TControlPlace& place, QGraphicsItem* module)
      : QGraphicsItem(module), Ref(place.Control->Ref), Value(place.Value) {}
  // The place the control takes on its module, for its rings.
  virtual QRectF Bounds() const = 0;
  QRectF boundingRect() const override { return Bounds().adjusted(-1, -1, 1, 1); }

  const TPanelRef Ref;
  const int Value;
};

// A ring around a control whose parameter a knob turns (solid) or a morph moves (dashed).
class TRingItem : public QGraphicsRectItem {
public:
  TRingItem(const QRectF& around, bool morph, QGraphicsItem* module);
  const bool Morph;
};

class TKnobItem : public TControlItem {
public:
  TKnobItem(const TControlPlace& place, QPointF at, QGraphicsItem* module);
  QRectF Bounds() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The pointer's end, in the module's pixels.
  QPointF PointerEnd() const;
  QPointF Centre() const { return FCentre; }

private:
  QPointF FCentre;
  double FRadius;
  double FAngle;
};

class TSliderItem : public TControlItem {
public:
  TSliderItem(const TControlPlace& place, QPointF at, QGraphicsItem* module);
  QRectF Bounds() const override { return FTrack; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // The share of the track filled from below, 0 to 1.
  double Share() const { return FShare; }

private:
  QRectF FTrack;
  double FShare;
};

struct TButtonFace {
  QRectF Rect;
  bool Lit = false;
  QString Text;
};

// A group of radio buttons, an on/off or push button, a flat button stepping through its texts,
// an arrow pair.
class TButtonsItem : public TControlItem {
public:
  // shown: the value's text by the display rules, for a flat button without texts of its own.
  TButtonsItem(const TControlPlace& place, QPointF at, const QString& shown, QGraphicsItem* module);
  QRectF Bounds() const override { return FBounds; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  const std::vector<TButtonFace>& Buttons() const { return FButtons; }

private:
  std::vector<TButtonFace> FButtons;
  QRectF FBounds;
};

// A selector's or a field's display of the value's text.
class TDisplayItem : public TControlItem {
public:
  TDisplayItem(const TControlPlace& place, QPointF at, const QString& shown, QGraphicsItem* module);
  QRectF Bounds() const override { return FRect; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  const QString& Text() const { return FText; }

private:
  QRectF FRect;
  QString FText;
};

// The item of the control's kind, made a child of module at the control's place; corner: the
// module's top left corner in the geometry's pixels.
TControlItem* AddControlItem(const TControlPlace& place, TPoint corner, const QString& shown, QGraphicsItem* module);
// The rings of a control a knob turns, a morph moves or both (the morph's outside), as the sheet
// draws them.
void AddRings(const TControlItem& control, bool knob, bool morph, QGraphicsItem* module);

}  // namespace ps
