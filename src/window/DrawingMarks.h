#pragma once
// What the drawing of a patch cannot show plainly, listed below it as the patch sheet lists it:
// the cables drawn to a stub, as the knowledge does not list their connector; the modules stored
// at the same place as another, drawn moved a little; the cables that have an end at no module
// and are not drawn.
#include <QString>

#include "report/sheet/PatchGeometry.h"

namespace ps {

// Rich text, by area; empty where there is nothing to list.
QString DrawingMarks(const TPatchGeometry& geometry);

}  // namespace ps
