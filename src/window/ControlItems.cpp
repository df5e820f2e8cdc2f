/*
 * Builds the items that show a panel's controls and the rings around them. AddControlItem moves a
 * control's place into the module's pixels and picks the item class by kind; the constructors then
 * work out pointer angle, fill share, button faces or text, and paint draws from those stored
 * results. AddRings comes after, as it takes the finished item's Bounds. The items are created
 * with the module as parent, and Qt deletes children with their parent.
 */
#include "window/ControlItems.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "report/drawing/PanelLayout.h"
#include "window/DrawingStyle.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// A ring's line, and a morph's ring's dashes and gaps.
constexpr double kRingWidth = 1.6;
constexpr double kRingDash = 3;
constexpr double kRingSpace = 2;

QRectF Rect(const TRect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

// drawText takes the left end of the baseline, so half the text's width is taken off the centre.
// The width is measured in the painter's current font, which callers have to set first. Text 20
// wide in a rectangle from 10 to 50 starts at 20.
void CentredText(QPainter& painter, const QRectF& rect, double baseline, const QString& text) {
  if (text.isEmpty()) return;
  double width = painter.fontMetrics().horizontalAdvance(text);
  painter.drawText(QPointF(rect.center().x() - width / 2, rect.top() + baseline), text);
}

// The buttons at their places, the lit one marked; a flat button shows its own text of the value
// where the panel gives it, else the display rule's.
std::vector<TButtonFace> ButtonFaces(const TControlPlace& place, QPointF at, const QString& shown) {
  const TPanelControl& control = *place.Control;
  std::vector<TButtonFace> faces;
  int lit = LitButton(control, place.Value);
  for (int i = 0; i < ButtonCount(control); ++i) {
    // A flat button has its text chosen by the value, whereas the buttons of a group are labelled
    // by their own index.
    QString text = DisplayText(ButtonText(control, IsFlatButton(control) ? place.Value : i));
    if (IsFlatButton(control) && text.isEmpty()) text = shown;
    faces.push_back({Rect(ButtonRect(control, at.x(), at.y(), i)), i == lit, text});
  }
  return faces;
}

}  // namespace

TKnobItem::TKnobItem(const TControlPlace& place, QPointF at, QGraphicsItem* module)
    : TControlItem(place, module),
      FRadius(KnobDiameter(*place.Control) / 2),
      FAngle(place.Angle) {
  // Set in the body because it needs FRadius, which is declared after FCentre and so initialised
  // later. The place given is the top left corner of the knob's square.
  FCentre = at + QPointF(FRadius, FRadius);
}

QRectF TKnobItem::Bounds() const { return QRectF(FCentre.x() - FRadius, FCentre.y() - FRadius, 2 * FRadius, 2 * FRadius); }

QPointF TKnobItem::PointerEnd() const {
  // The angle runs clockwise from straight up; the cosine is negated because y grows downwards.
  // With a radius of 10, 0 degrees ends 9 above the centre and 90 degrees 9 to its right, one
  // pixel inside the rim.
  double radians = FAngle * std::numbers::pi / 180;
  return FCentre + QPointF((FRadius - 1) * std::sin(radians), -(FRadius - 1) * std::cos(radians));
}

void TKnobItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(QPen(ink::kText, 1));
  painter->setBrush(ink::kDark);
  painter->drawEllipse(FCentre, FRadius, FRadius);
  painter->setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter->drawLine(FCentre, PointerEnd());
}

// An empty range would divide by zero and a value of -1 is not stored, so both give an empty
// track. Otherwise a value of 30 between 20 and 60 gives 10 / 40 = 0.25; the cast keeps the
// division from being one of integers, and values outside the range are clamped.
TSliderItem::TSliderItem(const TControlPlace& place, QPointF at, QGraphicsItem* module)
    : TControlItem(place, module),
      FTrack(Rect(ControlBounds(*place.Control, at.x(), at.y()))),
      FShare(place.High > place.Low && place.Value >= 0
                 ? std::clamp(static_cast<double>(place.Value - place.Low) / (place.High - place.Low), 0.0, 1.0)
                 : 0) {}

void TSliderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(QPen(ink::kGrey, 0.8));
  painter->setBrush(Qt::white);
  painter->drawRect(FTrack);
  // The level is measured up from the bottom edge: a share of 0.25 on a track 40 high fills the
  // lowest 10 pixels.
  double level = FTrack.height() * FShare;
  painter->setBrush(ink::kGrey);
  painter->drawRect(QRectF(FTrack.left(), FTrack.bottom() - level, FTrack.width(), level));
}

TButtonsItem::TButtonsItem(const TControlPlace& place, QPointF at, const QString& shown, QGraphicsItem* module)
    : TControlItem(place, module), FButtons(ButtonFaces(place, at, shown)) {
  // FBounds starts as a null rectangle, which Qt's union ignores, so the result encloses just the
  // buttons.
  for (const TButtonFace& button : FButtons) FBounds |= button.Rect;
}

void TButtonsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Set before the loop because CentredText measures with this font.
  painter->setFont(DrawingFont(8));
  for (const TButtonFace& button : FButtons) {
    painter->setPen(QPen(ink::kGrey, 0.8));
    painter->setBrush(button.Lit ? ink::kButtonLit : ink::kButton);
    painter->drawRect(button.Rect);
    painter->setPen(ink::kText);
    CentredText(*painter, button.Rect, kButtonBaseline, button.Text);
  }
}

TDisplayItem::TDisplayItem(const TControlPlace& place, QPointF at, const QString& shown, QGraphicsItem* module)
    : TControlItem(place, module),
      FRect(Rect(ControlBounds(*place.Control, at.x(), at.y()))),
      FText(shown) {}

void TDisplayItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(ink::kText);
  painter->drawRect(FRect);
  painter->setFont(DrawingFont(8));
  painter->setPen(ink::kDisplayText);
  // The text hangs on its baseline, so the baseline is put kDisplayBaselineDrop below the middle
  // of the display.
  CentredText(*painter, FRect, FRect.height() / 2 + kDisplayBaselineDrop, FText);
}

TControlItem* AddControlItem(const TControlPlace& place, TPoint corner, const QString& shown, QGraphicsItem* module) {
  QPointF at(place.At.X - corner.X, place.At.Y - corner.Y);
  switch (place.Control->Kind) {
    case TPanelControlKind::Knob: return new TKnobItem(place, at, module);
    case TPanelControlKind::Slider: return new TSliderItem(place, at, module);
    case TPanelControlKind::Button: return new TButtonsItem(place, at, shown, module);
    // Both kinds show nothing but the value's text, so they share one item class.
    case TPanelControlKind::Selector:
    case TPanelControlKind::Field: return new TDisplayItem(place, at, shown, module);
  }
  // A kind without a case gives null and adds nothing to the module.
  return nullptr;
}

TRingItem::TRingItem(const QRectF& around, bool morph, QGraphicsItem* module)
    : QGraphicsRectItem(around, module), Morph(morph) {
  // With a pen of 1.6, the dash of 3 pixels becomes 1.875 pen widths and the gap of 2 becomes
  // 1.25. Changing kRingWidth therefore keeps the lengths in pixels.
  QPen pen(morph ? ink::kRingMorph : ink::kRingKnob, kRingWidth);
  // Qt counts a dash pattern in pen widths.
  if (morph) pen.setDashPattern({kRingDash / kRingWidth, kRingSpace / kRingWidth});
  setPen(pen);
  setBrush(Qt::NoBrush);
}

void AddRings(const TControlItem& control, bool knob, bool morph, QGraphicsItem* module) {
  // Bounds() is the control's own place; boundingRect() is a pixel larger on each side and would
  // push the rings out.
  QRectF bounds = control.Bounds();
  auto grown = [&](double by) { return bounds.adjusted(-by, -by, by, by); };
  // The new ring is not kept here, as the module owns it. A lone ring of either sort lies kRingGap
  // outside the control; with both, the morph's moves out to twice that so that they do not
  // coincide.
  if (knob) new TRingItem(grown(kRingGap), false, module);
  if (morph) new TRingItem(grown(knob ? 2 * kRingGap : kRingGap), true, module);
}

}  // namespace ps
