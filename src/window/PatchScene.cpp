/*
 * Turns a patch geometry into Qt graphics items and returns pointers to them, grouped for later
 * use. DrawPatch empties the scene, has DrawArea place the title, modules and cables of VA and
 * then of FX, and last sets the scene rectangle around them. Heights come from TitleTop and
 * AreaOrigin, which call each other, since FX stands below whatever height VA takes. The scene
 * owns the items, so the returned pointers hold only until it is next cleared.
 */
#include "window/PatchScene.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

#include "report/drawing/HoverLines.h"
#include "text/NameTables.h"
#include "window/ConnectorItems.h"
#include "window/ControlItems.h"
#include "window/DrawingStyle.h"
#include "window/HoverTexts.h"
#include "window/PanelFace.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// An area's title above it, and the room between the areas.
constexpr double kTitleHeight = 22;
constexpr int kTitleSize = 13;
constexpr double kAreaGap = 24;
constexpr double kSceneMargin = 12;
// The cable over its outline, in pixels; an in-in cable's dashes and gaps.
constexpr double kCableWidth = 2.4;
constexpr double kOutlineWidth = 4;
constexpr double kDash = 7;
constexpr double kGap = 4;

// The top of the area's title.
double TitleTop(int location, const TPatchGeometry& geometry) {
  if (location == geometry.VA.Location) return 0;
  const TAreaGeometry& above = geometry.VA;
  // AreaOrigin calls TitleTop again, but for VA, which returns 0 above, so the recursion ends
  // there. With a VA Top of 0 and a Bottom of 300, larger than kRowHeight, the FX title stands at
  // 22 + 300 + 24 = 346.
  return AreaOrigin(above.Location, geometry).y() + std::max(above.Bottom, kRowHeight) + kAreaGap;
}

const TAreaGeometry& AreaAt(int location, const TPatchGeometry& geometry) {
  return location == geometry.VA.Location ? geometry.VA : geometry.FX;
}

QPointF At(QPointF origin, TPoint point) { return origin + QPointF(point.X, point.Y); }

// The dash lengths are divided by the width so that a cable (7 / 2.4, about 2.9 pen widths) and
// its wider outline (7 / 4 = 1.75) break at the same pixels.
QPen CablePen(const QColor& colour, double width, bool dashed) {
  QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap);
  // Qt counts a dash pattern in pen widths.
  if (dashed) pen.setDashPattern({kDash / width, kGap / width});
  return pen;
}

void DrawTitle(QGraphicsScene& scene, const TAreaGeometry& area, const TPatchGeometry& geometry) {
  QString title = DisplayText(AreaName(area.Location)) + QStringLiteral(" area");
  if (area.Modules.empty()) title += QStringLiteral(": no modules");
  auto* item = scene.addSimpleText(title, DrawingFont(kTitleSize, true));
  item->setBrush(ink::kText);
  // Modules may stand left of 0; the title then starts at their left edge.
  item->setPos(std::min(0.0, area.Left), TitleTop(area.Location, geometry));
}

struct TDrawingSources {
  THoverTexts& Texts;
  const TPatchControls* Controls;
  TPanelFaces Faces;
};

TModuleItem* DrawModule(QGraphicsScene& scene, const TAreaGeometry& area, const TModuleBox& box, QPointF origin,
                        TDrawingSources& sources) {
  THoverTexts& texts = sources.Texts;
  TPanelFaces& faces = sources.Faces;
  auto* item = new TModuleItem(box, area.Location, box.Panel != nullptr ? faces.Of(*box.Panel) : nullptr);
  item->setPos(At(origin, box.At));
  item->setToolTip(texts.Module(area, box));
  // The scene takes ownership of the module here, and of the items parented to it along with it.
  scene.addItem(item);
  for (const TControlPlace& place : box.Controls) {
    TControlItem* control = AddControlItem(place, box.At, texts.Shown(box, place), item);
    control->setToolTip(texts.Control(area, box, place, sources.Controls));
    if (const TParamAssignments* assignments = ControlAssignments(sources.Controls, area.Location, box.Index, place.Control->Ref))
      AddRings(*control, !assignments->Knobs.empty(), !assignments->Morphs.empty(), item);
  }
  for (bool output : {false, true})
    for (const TConnectorPoint& point : output ? box.Outputs : box.Inputs)
      (new TConnectorItem(point, box.At, box.Panel != nullptr, item))->setToolTip(THoverTexts::Connector(point, output));
  for (const TStub& stub : box.Stubs) (new TStubItem(stub, box.At, item))->setToolTip(THoverTexts::Stub(stub));
  return item;
}

QGraphicsPathItem* DrawCable(QGraphicsScene& scene, const TCablePath& cable, QPointF origin) {
  QPainterPath path(At(origin, cable.From));
  path.quadTo(At(origin, cable.Control), At(origin, cable.To));
  // The mask keeps the index within 0 to 7, whatever the colour number holds; DrawArea groups the
  // cables by the same masked number.
  TRgb rgb = kCablePalette[static_cast<size_t>(cable.Color & 7)];
  auto* over = scene.addPath(path, CablePen(QColor(rgb.R, rgb.G, rgb.B), kCableWidth, cable.InIn));
  over->setZValue(2);
  // The outline goes with its cable.
  auto* under = new QGraphicsPathItem(path, over);
  under->setPen(CablePen(QColor(0x1d, 0x23, 0x2b, 140), kOutlineWidth, cable.InIn));
  // A child is normally painted over its parent; this flag puts the outline under its own cable.
  // Being a child, it is also hidden and deleted with the cable, so callers handle one item only.
  under->setFlag(QGraphicsItem::ItemStacksBehindParent);
  return over;
}

void DrawArea(QGraphicsScene& scene, const TAreaGeometry& area, const TPatchGeometry& geometry,
              TDrawingSources& sources, TSceneContent& content) {
  DrawTitle(scene, area, geometry);
  QPointF origin = AreaOrigin(area.Location, geometry);
  for (const TModuleBox& box : area.Modules) content.Modules.push_back(DrawModule(scene, area, box, origin, sources));
  for (const TCablePath& cable : area.Cables)
    content.CablesByColour[static_cast<size_t>(cable.Color & 7)].push_back(DrawCable(scene, cable, origin));
}

}  // namespace

QPointF AreaOrigin(int location, const TPatchGeometry& geometry) {
  const TAreaGeometry& area = AreaAt(location, geometry);
  // A negative Top moves the origin down, so that the highest module still clears the title: for
  // VA with a Top of -10, y is 0 + 22 + 10 = 32.
  return {0, TitleTop(location, geometry) + kTitleHeight - std::min(0.0, area.Top)};
}

TSceneContent DrawPatch(QGraphicsScene& scene, const TPatchGeometry& geometry, THoverTexts& texts,
                        const TPatchControls* controls) {
  // Deletes the items of the drawing before, so a TSceneContent returned earlier must not be used
  // from here on.
  scene.clear();
  TSceneContent content;
  TDrawingSources sources{texts, controls, {}};
  DrawArea(scene, geometry.VA, geometry, sources, content);
  DrawArea(scene, geometry.FX, geometry, sources, content);
  QRectF all = scene.itemsBoundingRect();
  // Set explicitly, because a scene rectangle that Qt works out by itself grows with the items but
  // does not shrink for a smaller patch.
  scene.setSceneRect(all.adjusted(-kSceneMargin, -kSceneMargin, kSceneMargin, kSceneMargin));
  return content;
}

}  // namespace ps
