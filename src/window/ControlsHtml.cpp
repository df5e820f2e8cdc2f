/*
 * Builds the rich text of a patch's controls as one HTML string, and makes and reads back the
 * links to modules in it. ControlsHtml creates a TControlsWriter for one slot and calls its public
 * methods in display order. They and their helpers append to the shared member Html, so the order
 * of calls is the order on the page. ModuleLinkUrl and ModuleLinkOf are a pair: the first writes
 * the link that Named puts around a module's name, the second turns such a link back into its
 * numbers.
 */
#include "window/ControlsHtml.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "text/NameTables.h"
#include "window/TextConversion.h"

namespace ps {
namespace {

// Written by ModuleLinkUrl and compared in ModuleLinkOf. It must stay lower case, since QUrl gives
// a scheme back in lower case.
constexpr const char* kLinkScheme = "module";

// Escapes the text, or a name such as "A<B" would be read as markup. Inside TControlsWriter the
// member Html hides this function, so calls there are written ps::Html.
QString Html(std::string_view bytes) { return DisplayText(bytes).toHtmlEscaped(); }

// Takes HTML, not plain text, so that Named can mark a parameter already wrapped in bold tags.
QString Stopped(const QString& html) { return QStringLiteral("<span style=\"color:#b03030\">") + html + QStringLiteral("</span>"); }

// "1" to "8", "init", else the number.
QString Variation(int variation) {
  if (const std::string* name = FindVariationName(variation)) return Html(*name);
  return QString::number(variation);
}

// The sign shows which way a morph moves: 50 gives "+50", 0 gives "0" and -20 gives "-20".
QString Signed(int value) { return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value); }

QString Switch(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

constexpr const char* kTable = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">";

class TControlsWriter {
public:
  explicit TControlsWriter(int slot) : FSlot(slot) {}

  void Patch(const TPatchControls& controls, const QString& caption) {
    if (!controls.HasAnyPart()) return;
    Html += QStringLiteral("<h3>") + caption + QStringLiteral("</h3>") +
            QStringLiteral("<p style=\"color:#5d6673\">In the drawing a control a knob turns is ringed orange, one a "
                           "morph moves purple, dashed; hover names them.</p>");
    if (controls.KnobStatus.Present) {
      Html += QStringLiteral("<h4>Knobs</h4>");
      Damaged(controls.KnobStatus, "knob assignments");
      KnobPages(controls.Knobs);
    }
    if (controls.ControllerStatus.Present) Controllers(controls);
    if (!controls.Morphs.empty()) Morphs(controls);
    if (!controls.Settings.empty()) Settings(controls);
    if (controls.NoteStatus.Present) Notes(controls);
  }

  void PerformanceSettings(const TPerformanceControls& controls) {
    if (!controls.SettingsStatus.Present) return;
    Html += QStringLiteral("<h3>Performance</h3>");
    Damaged(controls.SettingsStatus, "performance settings");
    // Chained arg calls each fill the lowest number still open, so their order must follow %1 to
    // %4. Slot 2 shows as 'A' + 2, the letter C.
    Html += QStringLiteral("<p>Selected slot <b>%1</b>; key ranges %2; master clock %3 BPM, %4.</p>")
                .arg(QChar('A' + controls.SelectedSlot))
                .arg(controls.KeyboardRange ? QStringLiteral("in use") : QStringLiteral("not in use"))
                .arg(controls.MasterClock)
                .arg(controls.MasterClockRun ? QStringLiteral("running") : QStringLiteral("stopped"));
    if (controls.Slots.empty()) return;
    Html += QLatin1String(kTable) + QStringLiteral("<tr><th>Slot</th><th>Patch, settings and keys</th></tr>");
    for (const TSlotSettings& slot : controls.Slots) {
      bool selected = slot.Slot == controls.SelectedSlot;
      // The patch's name is joined with + and not passed to arg, so a name holding "%1" is not
      // taken for a place to fill. The three Switch texts go in one arg call for %1 to %3; bank
      // and patch then fill %4 and %5.
      Html += (selected ? QStringLiteral("<tr style=\"font-weight:bold\">") : QStringLiteral("<tr>")) +
              QStringLiteral("<th>%1</th><td><b>").arg(QChar('A' + slot.Slot)) + ps::Html(slot.PatchName) +
              QStringLiteral("</b><br>enabled %1, keyboard %2, hold %3, bank / patch %4 / %5, keys ")
                  .arg(Switch(slot.Enabled), Switch(slot.Keyboard), Switch(slot.Hold))
                  .arg(slot.Bank)
                  .arg(slot.Patch) +
              ps::Html(slot.KeyLowName) + QStringLiteral(" \u2013 ") + ps::Html(slot.KeyHighName) +
              QStringLiteral(" <small>%1 .. %2</small></td></tr>").arg(slot.KeyLow).arg(slot.KeyHigh);
    }
    Html += QStringLiteral("</table>");
  }

  void GlobalKnobs(const TPerformanceControls& controls) {
    if (!controls.GlobalKnobStatus.Present) return;
    Html += QStringLiteral("<h3>Global knobs</h3>");
    Damaged(controls.GlobalKnobStatus, "global knob assignments");
    KnobPages(controls.GlobalKnobs);
  }

  QString Html;

private:
  void Damaged(const TPartStatus& status, const char* what) {
    if (!status.Damaged()) return;
    Html += QStringLiteral("<p>") + Stopped(QString::fromStdString(status.DamageText(what))) + QStringLiteral("</p>");
  }

  // A table per page that has a knob assigned, its eight knobs down and its three rows across;
  // the pages without one named in a line.
  void KnobPages(const std::vector<TKnobControl>& knobs) {
    if (knobs.empty()) {
      Html += QStringLiteral("<p>No knob is assigned.</p>");
      return;
    }
    QStringList empty;
    for (int page = 0; page < TKnobControl::kPages; ++page) {
      // A binary search, so knobs must be sorted by Index. With three rows of eight a page spans
      // 24 indexes: page B starts at 24, and if the first knob found from there on has index 48 or
      // more, it belongs to a later page and B is listed as empty.
      auto first = std::ranges::lower_bound(knobs, page * TKnobControl::kKnobsPerPage, {}, &TKnobControl::Index);
      if (first == knobs.end() || first->Index >= (page + 1) * TKnobControl::kKnobsPerPage) {
        empty.append(QChar('A' + page));
        continue;
      }
      KnobPage(page, knobs);
    }
    if (!empty.isEmpty())
      Html += QStringLiteral("<p>No knob is assigned on page%1 %2.</p>")
                  .arg(empty.size() > 1 ? QStringLiteral("s") : QString(), empty.join(QStringLiteral(", ")));
  }

  void KnobPage(int page, const std::vector<TKnobControl>& knobs) {
    QChar name('A' + page);
    Html += QLatin1String(kTable) + QStringLiteral("<tr><th>%1</th>").arg(name);
    for (int row = 1; row <= TKnobControl::kRows; ++row) Html += QStringLiteral("<th>%1%2</th>").arg(name).arg(row);
    Html += QStringLiteral("</tr>");
    for (int k = 0; k < TKnobControl::kKnobsPerRow; ++k) {
      Html += QStringLiteral("<tr><th>%1</th>").arg(k + 1);
      for (int row = 0; row < TKnobControl::kRows; ++row) {
        // A table row holds the same knob of each row of the page, so the index jumps by
        // kKnobsPerRow from cell to cell. With 24 knobs a page and 8 a row, page B, third row,
        // fourth knob is 24 + 2 * 8 + 3 = 43.
        int index = page * TKnobControl::kKnobsPerPage + row * TKnobControl::kKnobsPerRow + k;
        // lower_bound gives the first knob at or after the index, which may be a later one;
        // without the test for equality its assignment would appear in the wrong cell.
        auto knob = std::ranges::lower_bound(knobs, index, {}, &TKnobControl::Index);
        KnobCell(knob != knobs.end() && knob->Index == index ? &*knob : nullptr);
      }
      Html += QStringLiteral("</tr>");
    }
    Html += QStringLiteral("</table>");
  }

  void KnobCell(const TKnobControl* knob) {
    // An unassigned knob still needs its cell, or the ones after it would slide to the left.
    if (knob == nullptr) {
      Html += QStringLiteral("<td></td>");
      return;
    }
    Html += QStringLiteral("<td><small>%1</small> ").arg(knob->Index);
    if (knob->Slot >= 0) Html += QStringLiteral("slot %1: ").arg(QChar('A' + knob->Slot));
    // A knob with a slot of its own, 0 or above, links into that slot; a negative one means the
    // slot this writer was made for.
    Target(knob->Target, knob->Slot >= 0 ? knob->Slot : FSlot);
    Html += QStringLiteral("</td>");
  }

  // "OscB (Osc1) Freq", the parameter's name bold, the module a link to it; what the patch lacks
  // marked.
  void Named(const TControlTarget& target, int slot) {
    // A module that was not found is marked and gets no link, as there is nothing to lead to.
    // Links are made for areas up to 1; a module in a higher area is named in plain text.
    QString module = ps::Html(target.ModuleText);
    if (!target.ModuleFound)
      Html += Stopped(module);
    else if (target.Ref.Area <= 1)
      Html += QStringLiteral("<a href=\"") + ModuleLinkUrl({slot, target.Ref.Area, target.Ref.ModuleIndex}).toString() +
              QStringLiteral("\">") + module + QStringLiteral("</a>");
    else
      Html += module;
    QString param = QStringLiteral("<b>") + ps::Html(target.ParamText) + QStringLiteral("</b>");
    Html += QLatin1Char(' ') + (target.ParamFound ? param : Stopped(param));
  }

  // Named, then the value in the active variation: "OscB (Osc1) Freq 440 Hz".
  void Target(const TControlTarget& target, int slot) {
    Named(target, slot);
    if (!target.ValueText.empty()) Html += QLatin1Char(' ') + ps::Html(target.ValueText);
  }

  void Controllers(const TPatchControls& controls) {
    Html += QStringLiteral("<h4>Controllers</h4>");
    Damaged(controls.ControllerStatus, "controller assignments");
    if (controls.Controllers.empty()) {
      Html += QStringLiteral("<p>No controller is assigned.</p>");
      return;
    }
    Html += QLatin1String(kTable) + QStringLiteral("<tr><th>Controller</th><th>Moves</th></tr>");
    for (const TControllerControl& controller : controls.Controllers) {
      Html += QStringLiteral("<tr><th>%1</th><td>").arg(controller.Controller);
      Target(controller.Target, FSlot);
      Html += QStringLiteral("</td></tr>");
    }
    Html += QStringLiteral("</table>");
  }

  void Morphs(const TPatchControls& controls) {
    Html += QStringLiteral("<h4>Morphs</h4>");
    Damaged(controls.MorphStatus, "morph assignments");
    Damaged(controls.SettingsStatus, "patch settings");
    Damaged(controls.GroupLabelStatus, "morph groups' names");
    Html += QLatin1String(kTable) + QStringLiteral("<tr><th>Morph</th><th>Name, dial and mode; what it moves, by variation</th></tr>");
    for (const TMorphGroup& group : controls.Morphs) {
      QStringList said;
      if (!group.Name.empty()) said.append(QStringLiteral("<b>") + ps::Html(group.Name) + QStringLiteral("</b>"));
      if (!group.DialText.empty()) said.append(QStringLiteral("dial ") + ps::Html(group.DialText));
      if (!group.ModeText.empty()) said.append(QStringLiteral("mode ") + ps::Html(group.ModeText));
      Html += QStringLiteral("<tr><th>%1</th><td>").arg(group.Index + 1) + said.join(QStringLiteral(", "));
      // The break parts the group's own line from its ranges; with either of them missing it would
      // leave an empty line.
      if (!said.isEmpty() && !group.Variations.empty()) Html += QStringLiteral("<br>");
      MorphRanges(group);
      Html += QStringLiteral("</td></tr>");
    }
    Html += QStringLiteral("</table>");
  }

  // Variations that move the same parameters by as much share a line: "1, 2, init: OscB (Osc1) Freq +50".
  void MorphRanges(const TMorphGroup& group) {
    // Each line pairs the variations that share it with one set of ranges. For variations shown as
    // 1 and 2 the loop writes "1, 2:" and then the ranges, parted by "; ".
    std::vector<TMorphRangeLine> lines = group.RangeLines();
    for (size_t l = 0; l < lines.size(); ++l) {
      if (l > 0) Html += QStringLiteral("<br>");
      QStringList variations;
      for (int variation : lines[l].Variations) variations.append(Variation(variation));
      Html += variations.join(QStringLiteral(", ")) + QLatin1Char(':');
      const std::vector<TMorphRange>& ranges = lines[l].Ranges->Ranges;
      for (size_t r = 0; r < ranges.size(); ++r) {
        Html += r > 0 ? QStringLiteral("; ") : QStringLiteral(" ");
        Named(ranges[r].Target, FSlot);
        Html += QLatin1Char(' ') + Signed(ranges[r].Range);
      }
    }
  }

  void Settings(const TPatchControls& controls) {
    Html += QStringLiteral("<h4>Settings</h4>");
    // Morphs has already told of this damage if there were any morphs; the test keeps it from
    // appearing twice.
    if (controls.Morphs.empty()) Damaged(controls.SettingsStatus, "patch settings");
    Html += QLatin1String(kTable);
    for (const TSettingsVariation& variation : controls.Settings)
      Html += (variation.Active ? QStringLiteral("<tr style=\"font-weight:bold\"><th>") : QStringLiteral("<tr><th>")) +
              Variation(variation.Variation) + QStringLiteral("</th><td>") + ps::Html(variation.Words) +
              QStringLiteral("</td></tr>");
    Html += QStringLiteral("</table>");
  }

  void Notes(const TPatchControls& controls) {
    Html += QStringLiteral("<h4>Last notes</h4>");
    Damaged(controls.NoteStatus, "notes");
    QStringList notes;
    for (const TPlayedNote& note : controls.Notes)
      notes.append(QStringLiteral("<b>") + ps::Html(note.Name) +
                   QStringLiteral("</b> <small>%1</small> velocity %2/%3").arg(note.Note).arg(note.AttackVelocity).arg(note.ReleaseVelocity));
    Html += QStringLiteral("<p>") + notes.join(QStringLiteral(", ")) + QStringLiteral("</p>");
  }

  int FSlot;
};

}  // namespace

// Without a performance the caption leaves the slot's letter out, yet slot still goes into the
// links.
QString ControlsHtml(const TPatchControls& controls, const TPerformanceControls* performance, int slot) {
  TControlsWriter writer(slot);
  if (performance != nullptr) {
    writer.PerformanceSettings(*performance);
    writer.Patch(controls, QStringLiteral("Slot %1 controls").arg(QChar('A' + slot)));
    writer.GlobalKnobs(*performance);
  } else {
    writer.Patch(controls, QStringLiteral("Controls"));
  }
  return writer.Html;
}

// Slot 0, location 1 and index 12 give "module:0/1/12". There is no "//" after the colon, so the
// three numbers form the path that ModuleLinkOf splits.
QUrl ModuleLinkUrl(const TModuleLink& link) {
  return QUrl(QStringLiteral("%1:%2/%3/%4").arg(QLatin1String(kLinkScheme)).arg(link.Slot).arg(link.Location).arg(link.Index));
}

// Expects the scheme and then three whole numbers. "module:0/1" has two parts and "module:0/1/x" a
// part that is no number, so both give none. Whether such a module exists is not tested here.
std::optional<TModuleLink> ModuleLinkOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kLinkScheme)) return std::nullopt;
  QStringList parts = url.path().split(QLatin1Char('/'));
  if (parts.size() != 3) return std::nullopt;
  bool ok[3] = {};
  TModuleLink link{parts[0].toInt(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2])};
  // toInt returns 0 for text it cannot read, so the flags are needed to tell that from a real 0.
  if (!ok[0] || !ok[1] || !ok[2]) return std::nullopt;
  return link;
}

}  // namespace ps
