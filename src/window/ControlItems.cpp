#include "window/ControlItems.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "window/DrawingStyle.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// The sizes the panel table does not give, as the sheet draws them: a button's height, a knob's
// diameter by its size, a slider's track, an arrow button's width.
constexpr double kButtonHeight = 13;
constexpr double kKnobDiameter[] = {13, 17, 22, 13, 17};  // by TPanelKnobSize
constexpr double kSliderWidth = 10;
constexpr double kSliderLength[] = {68, 74};  // by TPanelSliderSize
constexpr double kArrowWidth = 11;
// The widths of buttons whose panel gives none.
constexpr double kRadioWidth = 16;
constexpr double kToggleWidth = 20;
constexpr double kFlatWidth = 26;
// How far a ring stands out of its control, and a second one out of the first.
constexpr double kRingGap = 2;
constexpr double kRingWidth = 1.6;
// A morph's ring's dashes and gaps.
constexpr double kRingDash = 3;
constexpr double kRingSpace = 2;
// A button's text baseline below its top.
constexpr double kButtonBaseline = 9.5;

QString ListedText(const TPanelControl& control, int i) {
  if (i < 0 || static_cast<size_t>(i) >= control.Texts.size()) return {};
  return DisplayText(control.Texts[static_cast<size_t>(i)]);
}

void CentredText(QPainter& painter, const QRectF& rect, double baseline, const QString& text) {
  if (text.isEmpty()) return;
  double width = painter.fontMetrics().horizontalAdvance(text);
  painter.drawText(QPointF(rect.center().x() - width / 2, rect.top() + baseline), text);
}

// The buttons at their places: a radio group in its rows and columns (neighbours share a border),
// an arrow pair side by side, any other one button.
std::vector<TButtonFace> ButtonFaces(const TControlPlace& place, QPointF at, const QString& shown) {
  const TPanelControl& control = *place.Control;
  double given = control.Width > 0 ? control.Width : 0;
  std::vector<TButtonFace> faces;
  auto one = [&](double width, bool lit, QString text) {
    faces.push_back({QRectF(at.x(), at.y(), width, kButtonHeight), lit, std::move(text)});
  };
  switch (control.ButtonStyle) {
    case TPanelButtonStyle::Radio: {
      int columns = std::max(control.Columns, 1);
      double width = given > 0 ? given : kRadioWidth;
      for (int i = 0; i < std::max(control.Count, 1); ++i) {
        QPointF corner = at + QPointF((i % columns) * (width - 1), (i / columns) * (kButtonHeight - 1));
        faces.push_back({QRectF(corner, QSizeF(width, kButtonHeight)), place.Value == i, ListedText(control, i)});
      }
      break;
    }
    case TPanelButtonStyle::Text:
    case TPanelButtonStyle::Push:
      one(given > 0 ? given : kToggleWidth, control.ButtonStyle == TPanelButtonStyle::Text && place.Value > 0,
          ListedText(control, 0));
      break;
    case TPanelButtonStyle::Flat:
    case TPanelButtonStyle::LevelShift: {
      // The button's own text of the value where the panel gives it, else the display rule's.
      QString own = ListedText(control, place.Value);
      one(given > 0 ? given : kFlatWidth, false, own.isEmpty() ? shown : own);
      break;
    }
    case TPanelButtonStyle::IncDec:
      one(kArrowWidth, false, QStringLiteral("\u2039"));
      faces.push_back({QRectF(at.x() + kArrowWidth - 1, at.y(), kArrowWidth, kButtonHeight), false, QStringLiteral("\u203a")});
      break;
  }
  return faces;
}

}  // namespace

TKnobItem::TKnobItem(const TControlPlace& place, QPointF at, QGraphicsItem* module)
    : TControlItem(place, module),
      FRadius(kKnobDiameter[static_cast<size_t>(place.Control->KnobSize)] / 2),
      FAngle(place.Angle) {
  FCentre = at + QPointF(FRadius, FRadius);
}

QRectF TKnobItem::Bounds() const { return QRectF(FCentre.x() - FRadius, FCentre.y() - FRadius, 2 * FRadius, 2 * FRadius); }

QPointF TKnobItem::PointerEnd() const {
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

TSliderItem::TSliderItem(const TControlPlace& place, QPointF at, QGraphicsItem* module)
    : TControlItem(place, module),
      FTrack(at, QSizeF(kSliderWidth, kSliderLength[static_cast<size_t>(place.Control->SliderSize)])),
      FShare(place.High > place.Low && place.Value >= 0
                 ? std::clamp(static_cast<double>(place.Value - place.Low) / (place.High - place.Low), 0.0, 1.0)
                 : 0) {}

void TSliderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(QPen(ink::kGrey, 0.8));
  painter->setBrush(Qt::white);
  painter->drawRect(FTrack);
  double level = FTrack.height() * FShare;
  painter->setBrush(ink::kGrey);
  painter->drawRect(QRectF(FTrack.left(), FTrack.bottom() - level, FTrack.width(), level));
}

TButtonsItem::TButtonsItem(const TControlPlace& place, QPointF at, const QString& shown, QGraphicsItem* module)
    : TControlItem(place, module), FButtons(ButtonFaces(place, at, shown)) {
  for (const TButtonFace& button : FButtons) FBounds |= button.Rect;
}

void TButtonsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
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
      FRect(at, QSizeF(place.Control->Width,
                       place.Control->Kind == TPanelControlKind::Selector ? place.Control->Height : kButtonHeight)),
      FText(shown) {}

void TDisplayItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(Qt::NoPen);
  painter->setBrush(ink::kText);
  painter->drawRect(FRect);
  painter->setFont(DrawingFont(8));
  painter->setPen(ink::kDisplayText);
  CentredText(*painter, FRect, FRect.height() / 2 + 3, FText);
}

TControlItem* AddControlItem(const TControlPlace& place, TPoint corner, const QString& shown, QGraphicsItem* module) {
  QPointF at(place.At.X - corner.X, place.At.Y - corner.Y);
  switch (place.Control->Kind) {
    case TPanelControlKind::Knob: return new TKnobItem(place, at, module);
    case TPanelControlKind::Slider: return new TSliderItem(place, at, module);
    case TPanelControlKind::Button: return new TButtonsItem(place, at, shown, module);
    case TPanelControlKind::Selector:
    case TPanelControlKind::Field: return new TDisplayItem(place, at, shown, module);
  }
  return nullptr;
}

TRingItem::TRingItem(const QRectF& around, bool morph, QGraphicsItem* module)
    : QGraphicsRectItem(around, module), Morph(morph) {
  QPen pen(morph ? ink::kRingMorph : ink::kRingKnob, kRingWidth);
  // Qt counts a dash pattern in pen widths.
  if (morph) pen.setDashPattern({kRingDash / kRingWidth, kRingSpace / kRingWidth});
  setPen(pen);
  setBrush(Qt::NoBrush);
}

void AddRings(const TControlItem& control, bool knob, bool morph, QGraphicsItem* module) {
  QRectF bounds = control.Bounds();
  auto grown = [&](double by) { return bounds.adjusted(-by, -by, by, by); };
  if (knob) new TRingItem(grown(kRingGap), false, module);
  if (morph) new TRingItem(grown(knob ? 2 * kRingGap : kRingGap), true, module);
}

}  // namespace ps
