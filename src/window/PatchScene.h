#pragma once
// The drawing of a patch on a graphics scene, from the geometry the patch sheet draws too, in its
// pixels: the VA area above the FX area, each below its title; every module as its panel (or a
// box) with its controls showing the active variation, its connectors and stubs; every cable a
// curve in its colour over the modules. Every item holds what it shows, so the drawing outlives
// the patch and the knowledge it was made from.
#include <QPointF>
#include <array>
#include <vector>

#include "report/controls/PatchControls.h"
#include "report/sheet/CablePalette.h"
#include "report/sheet/PatchGeometry.h"
#include "window/ModuleItem.h"

class QGraphicsScene;
class QGraphicsPathItem;

namespace ps {

class THoverTexts;

struct TSceneContent {
  // In the geometry's order, VA first.
  std::vector<TModuleItem*> Modules;
  // The cables of each colour, for showing and hiding them by colour.
  std::array<std::vector<QGraphicsPathItem*>, kCableColourCount> CablesByColour;
};

// Where the area's pixel (0, 0) stands on the scene.
QPointF AreaOrigin(int location, const TPatchGeometry& geometry);
// Clears the scene and draws the geometry's two areas on it, with the texts of their values;
// controls: the patch's, for the rings and hover texts of the controls they move, none for none.
TSceneContent DrawPatch(QGraphicsScene& scene, const TPatchGeometry& geometry, THoverTexts& texts,
                        const TPatchControls* controls = nullptr);

}  // namespace ps
