/*
 * Builds the notes listed below a patch's drawing, as HTML made from the geometry of its two
 * areas. AreaMarks joins the list of cables at a stub, the list of modules on a taken place and
 * the count of loose cables, and puts a heading above them. Cables and boxes name a module by its
 * position in area.Modules, so that list must keep its order once the geometry is made.
 */
#include "window/DrawingMarks.h"

#include "format/Patch.h"
#include "report/sheet/CablePalette.h"
#include "text/NameTables.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

QString Html(std::string_view bytes) { return DisplayText(bytes).toHtmlEscaped(); }

QString ModuleNamed(const TModuleBox& box) {
  return QStringLiteral("module %1 <b>").arg(box.Index) + Html(box.Name) + QStringLiteral("</b> (") +
         Html(TypeLabel(box)) + QLatin1Char(')');
}

// The module and its connector: by name where the knowledge lists it, else by number.
QString CableEnd(const TModuleBox& box, int connector, bool output, int stub) {
  QString end = ModuleNamed(box);
  // A stub of 0 or more means the connector is not in the box's list, so it is given by number.
  // This must come before the lookup below, which uses the connector as an index.
  if (stub >= 0)
    return end + (output ? QStringLiteral(", output connector %1 (not listed)") : QStringLiteral(", input connector %1 (not listed)")).arg(connector);
  return end + QStringLiteral(", ") + Html((output ? box.Outputs : box.Inputs)[static_cast<size_t>(connector)].Name);
}

// Without items there is no heading either, so callers can join the results without testing them.
QString List(const QString& heading, const QString& items) {
  return items.isEmpty() ? QString() : QStringLiteral("<p>") + heading + QStringLiteral("</p><ul>") + items + QStringLiteral("</ul>");
}

QString StubList(const TAreaGeometry& area) {
  QString items;
  for (const TCablePath& cable : area.Cables) {
    if (cable.FromStub < 0 && cable.ToStub < 0) continue;
    // The mask keeps the index from 0 to 7, so a colour of 9 takes the name at 1.
    std::string_view colour = kCableColourNames[static_cast<size_t>(cable.Color & 7)];
    // The start is an output except on an in-in cable; the far end is taken as an input on both
    // kinds.
    items += QStringLiteral("<li>") + DisplayText(colour) + (cable.InIn ? QStringLiteral(" in-in") : QString()) +
             QStringLiteral(" cable from ") +
             CableEnd(area.Modules[static_cast<size_t>(cable.FromBox)], cable.Cable->ConnectorFrom, !cable.InIn, cable.FromStub) +
             QStringLiteral(" to ") +
             CableEnd(area.Modules[static_cast<size_t>(cable.ToBox)], cable.Cable->ConnectorTo, false, cable.ToStub) +
             QStringLiteral("</li>");
  }
  return List(QStringLiteral("Cables at a connector the module knowledge does not list, drawn to a marked stub at the "
                             "module's edge:"),
              items);
}

QString SamePlaceList(const TAreaGeometry& area) {
  QString items;
  for (const TModuleBox& box : area.Modules) {
    if (box.SamePlaceAs < 0) continue;
    items += QStringLiteral("<li>") + ModuleNamed(box) + QStringLiteral(" at column %1, row %2, where ").arg(box.Column).arg(box.Row) +
             ModuleNamed(area.Modules[static_cast<size_t>(box.SamePlaceAs)]) + QStringLiteral(" is</li>");
  }
  return List(QStringLiteral("Modules stored at the same place as another, drawn a little to the right and below it:"), items);
}

QString AreaMarks(const TAreaGeometry& area) {
  QString marks = StubList(area) + SamePlaceList(area);
  if (area.LooseCables > 0)
    marks += QStringLiteral("<p>%1 %2 with an end at no module, not drawn.</p>")
                 .arg(area.LooseCables)
                 .arg(area.LooseCables == 1 ? QStringLiteral("cable") : QStringLiteral("cables"));
  // Tested after the lists are made, so an area with nothing to tell gets no heading.
  if (marks.isEmpty()) return {};
  return QStringLiteral("<h4>") + DisplayText(AreaName(area.Location)) + QStringLiteral(" area</h4>") + marks;
}

}  // namespace

QString DrawingMarks(const TPatchGeometry& geometry) { return AreaMarks(geometry.VA) + AreaMarks(geometry.FX); }

}  // namespace ps
