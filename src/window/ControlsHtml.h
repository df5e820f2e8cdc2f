#pragma once
// The Controls panel's text, what the patch sheet's Controls section shows, laid out for a narrow
// pane: the knob pages A to E (each page with a knob assigned a grid of its eight knobs down by
// its three rows across, the others named in a line), the controllers, the morph groups with what they move in each
// variation, the settings of every variation in words, the notes last played; of a performance
// its settings and slots before the shown slot's controls, and its global knobs after them. A part
// whose chunk could not be read whole says so; a part the file lacks is left out. Every control
// naming a module of the VA or FX area links to it (ModuleLink).
#include <QString>
#include <QUrl>
#include <optional>

#include "report/controls/PatchControls.h"
#include "report/controls/PerformanceControls.h"

namespace ps {

// A module a link names: the slot of a performance (0 for a patch), its area and its index.
struct TModuleLink {
  int Slot = 0;
  int Location = 0;
  int Index = 0;
};

// Rich text; empty where the patch has none of the parts and there is no performance.
// performance: none for a patch; slot: the one whose patch controls are.
QString ControlsHtml(const TPatchControls& controls, const TPerformanceControls* performance, int slot);

QUrl ModuleLinkUrl(const TModuleLink& link);
// The module a link of ControlsHtml names, or none.
std::optional<TModuleLink> ModuleLinkOf(const QUrl& url);

}  // namespace ps
