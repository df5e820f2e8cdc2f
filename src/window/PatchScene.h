#pragma once
// The drawing of a patch on a graphics scene, from the geometry the patch sheet draws too: the VA
// area above the FX area, every module a box item at its grid place, its connectors, every cable a
// curve in its colour over the boxes. The measures are those of the sheet: a column 150 units
// wide, a row 20 high.
#include <QGraphicsRectItem>
#include <QString>
#include <array>

#include "report/sheet/PatchGeometry.h"

class QGraphicsScene;
class QGraphicsPathItem;

namespace ps {

class TModule;
class TPatch;
class TValueTypes;

// A module's box: it knows its area, its index and its module; its tool tip lists its parameters
// (in the active variation) and its modes with their value texts.
class TModuleItem : public QGraphicsRectItem {
public:
  TModuleItem(const QRectF& rect, int location, int index, const TModule* module)
      : QGraphicsRectItem(rect), Location(location), Index(index), Module(module) {}
  const int Location;
  const int Index;
  // The module drawn, of the patch drawn; it tells apart modules of one index.
  const TModule* const Module;
};

struct TSceneContent {
  std::vector<TModuleItem*> Modules;
  // The cables of each colour (0 to 7), for showing and hiding them by colour.
  std::array<std::vector<QGraphicsPathItem*>, 8> CablesByColour;
};

// Scene units of a grid place.
QPointF ScenePoint(const TPoint& grid, int location, const TPatchGeometry& geometry);
// Clears the scene and draws the patch's two areas on it.
TSceneContent DrawPatch(QGraphicsScene& scene, const TPatch& patch, const TValueTypes& types);

}  // namespace ps
