#include "window/PatchScene.h"

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>
#include <cmath>

#include "format/Patch.h"
#include "knowledge/ParamKnowledge.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/ValueTypes.h"
#include "text/NameTables.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

constexpr double kColumn = 150;
constexpr double kRow = 20;
// Room between the two areas, for the FX area's title.
constexpr double kAreaGap = 2.5;

QColor CableColour(int colour) {
  TRgb rgb = kCablePalette[static_cast<size_t>(colour & 7)];
  return QColor(rgb.R, rgb.G, rgb.B);
}

// The module colours 0 to 24: grey for 0, soft hues for the rest.
QColor ModuleColour(int colour) {
  if (colour % 25 == 0) return QColor(0xe4, 0xe7, 0xec);
  return QColor::fromHslF(static_cast<float>(std::fmod(colour * 0.137, 1.0)), 0.45f, colour % 2 == 0 ? 0.86f : 0.80f);
}

QColor ConnectorColour(std::string_view type) {
  if (type.starts_with("red")) return QColor(0xd8, 0x3a, 0x34);
  if (type.starts_with("blue")) return QColor(0x2f, 0x62, 0xc9);
  if (type.starts_with("yellow")) return QColor(0xe8, 0xc2, 0x1a);
  if (type.starts_with("orange")) return QColor(0xef, 0x8a, 0x1a);
  return QColor(0x9a, 0xa3, 0xad);
}

double AreaTop(int location, const TPatchGeometry& geometry) {
  return location == TPatchArea::kVA ? 1.0 : 1.0 + std::max(geometry.VA.Rows, 1) + kAreaGap;
}

QString HtmlText(std::string_view bytes) { return DisplayText(bytes).toHtmlEscaped(); }

// The module's values as a small table: each parameter in the active variation, each mode.
QString ToolTip(const TModuleBox& box, int location, const TPatch& patch, const TValueTypes& types) {
  const TModule& module = *box.Module;
  const TModuleKnowledge& knowledge = module.Knowledge();
  QString tip = QStringLiteral("<b>") + HtmlText(box.Name) + QStringLiteral("</b> ") + HtmlText(box.ShortName);
  if (!box.Described) tip += QStringLiteral(" (type %1, not in the knowledge)").arg(module.GetTypeId());
  tip += QStringLiteral("<table>");
  auto row = [&](std::string_view name, int value, const TParamKnowledge* type) {
    std::string_view text = TValueTypes::ValueText(type, value);
    tip += QStringLiteral("<tr><td>") + HtmlText(name) + QStringLiteral("</td><td align=right>") +
           (text.empty() ? QString::number(value) : HtmlText(text)) + QStringLiteral("</td></tr>");
  };
  const TPatchDescription* description = patch.PatchDescription();
  int active = description != nullptr ? description->ActiveVariation : 0;
  if (const TParamSet* set = patch.Area(location).SetOf(box.Index)) {
    for (int v = 0; v < set->GetVariationCount(); ++v) {
      const TParams* record = set->GetVariation(v);
      if (record == nullptr || record->Variation != active) continue;
      for (int i = 0; i < record->GetValueCount(); ++i)
        row(i < knowledge.GetParamCount() ? std::string_view(knowledge.Params[i]) : "parameter", record->GetValue(i),
            types.ParamType(knowledge, i));
      break;
    }
  }
  for (int i = 0; i < module.GetModeValueCount(); ++i)
    row(i < knowledge.GetModeCount() ? std::string_view(knowledge.Modes[i]) : "mode", module.GetModeValue(i),
        types.ModeType(knowledge, i));
  return tip + QStringLiteral("</table>");
}

void DrawArea(QGraphicsScene& scene, const TAreaGeometry& area, const TPatchGeometry& geometry, const TPatch& patch,
              const TValueTypes& types, TSceneContent& content) {
  QFont titleFont;
  titleFont.setPixelSize(13);
  titleFont.setBold(true);
  auto* title = scene.addSimpleText(DisplayText(AreaName(area.Location)), titleFont);
  title->setPos(0, (AreaTop(area.Location, geometry) - 1) * kRow);
  QFont nameFont;
  nameFont.setPixelSize(11);
  QFont shortFont;
  shortFont.setPixelSize(9);
  for (const TModuleBox& box : area.Modules) {
    QPointF corner = ScenePoint({static_cast<double>(box.Column), static_cast<double>(box.Row)}, area.Location, geometry);
    auto* item = new TModuleItem(QRectF(corner.x() + 1, corner.y() + 1, kModuleWidth * kColumn - 2, box.Height * kRow - 2),
                                 area.Location, box.Index, box.Module);
    item->setBrush(ModuleColour(box.Color));
    item->setPen(QPen(box.Described ? QColor(0x5d, 0x66, 0x73) : QColor(0xb0, 0x30, 0x30), 1,
                      box.Described ? Qt::SolidLine : Qt::DashLine));
    item->setToolTip(ToolTip(box, area.Location, patch, types));
    item->setCursor(Qt::PointingHandCursor);
    scene.addItem(item);
    auto* name = new QGraphicsSimpleTextItem(DisplayText(box.Name), item);
    name->setFont(nameFont);
    name->setPos(corner.x() + 6, corner.y() + 2);
    auto* type = new QGraphicsSimpleTextItem(
        box.Described ? DisplayText(box.ShortName) : QStringLiteral("type %1 ?").arg(box.Module->GetTypeId()), item);
    type->setFont(shortFont);
    type->setBrush(QColor(0x5d, 0x66, 0x73));
    // The type's name below its own in a box of two rows or more, else at the right end.
    if (box.Height >= 2)
      type->setPos(corner.x() + 6, corner.y() + 16);
    else
      type->setPos(corner.x() + kModuleWidth * kColumn - 6 - type->boundingRect().width(), corner.y() + 4);
    for (const auto* points : {&box.Inputs, &box.Outputs})
      for (const TConnectorPoint& point : *points) {
        QPointF at = ScenePoint(point.At, area.Location, geometry);
        auto* jack = new QGraphicsEllipseItem(at.x() - 3.5, at.y() - 3.5, 7, 7, item);
        jack->setBrush(ConnectorColour(point.Type));
        // A connector of two types ("blue_red") has the second as its rim.
        size_t second = point.Type.find('_');
        jack->setPen(QPen(second != std::string_view::npos ? ConnectorColour(point.Type.substr(second + 1))
                                                           : QColor(0x1d, 0x23, 0x2b),
                          1.2));
        jack->setToolTip(DisplayText(point.Name) + (points == &box.Inputs ? QStringLiteral(", input") : QStringLiteral(", output")));
      }
    content.Modules.push_back(item);
  }
  for (const TCablePath& cable : area.Cables) {
    QPainterPath path(ScenePoint(cable.From, area.Location, geometry));
    path.quadTo(ScenePoint(cable.Control, area.Location, geometry), ScenePoint(cable.To, area.Location, geometry));
    QPen pen(CableColour(cable.Color), 2.4, cable.InIn ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap);
    QPen outline(QColor(0x1d, 0x23, 0x2b, 140), 4, cable.InIn ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap);
    auto* under = scene.addPath(path, outline);
    auto* over = scene.addPath(path, pen);
    under->setZValue(1);
    over->setZValue(2);
    // The outline goes with its cable.
    under->setParentItem(over);
    under->setFlag(QGraphicsItem::ItemStacksBehindParent);
    content.CablesByColour[static_cast<size_t>(cable.Color & 7)].push_back(over);
  }
}

}  // namespace

QPointF ScenePoint(const TPoint& grid, int location, const TPatchGeometry& geometry) {
  return {grid.X * kColumn, (AreaTop(location, geometry) + grid.Y) * kRow};
}

TSceneContent DrawPatch(QGraphicsScene& scene, const TPatch& patch, const TValueTypes& types) {
  scene.clear();
  TSceneContent content;
  TPatchGeometry geometry = MakePatchGeometry(patch);
  DrawArea(scene, geometry.VA, geometry, patch, types, content);
  DrawArea(scene, geometry.FX, geometry, patch, types, content);
  scene.setSceneRect(scene.itemsBoundingRect().adjusted(-12, -12, 12, 12));
  return content;
}

}  // namespace ps
