/*
 * Writes the controls of patches and performances as HTML straight into Out, so the order of the
 * calls is the order on the page. Patch writes one section and picks the parts that have something
 * to show; the performance methods write their pieces without a section around them. Patch knobs
 * and global knobs share KnobPages, and knobs, controllers and morphs share Named for what they
 * move. Strings sent with Out.Text are escaped, while those sent with << go in as they are and
 * must already be fit for markup.
 */
#include "report/sheet/ControlsSection.h"

#include "text/NameTables.h"

namespace ps {
namespace {

// "1" to "8", "init", else the number.
void Variation(THtmlOut& out, int variation) {
  // A null result means the number has no name, so the number itself is shown.
  if (const std::string* name = FindVariationName(variation))
    out.Text(*name);
  else
    out.Int(variation);
}

// "+50", "-7", "0".
void Signed(THtmlOut& out, int value) {
  // The sign is written here and Int gets the magnitude, so -7 becomes '-' and then 7; zero
  // matches neither test and stays bare.
  if (value > 0) out << '+';
  if (value < 0) out << '-';
  out.Int(value < 0 ? -value : value);
}

void Switch(THtmlOut& out, bool on) { out << (on ? "on" : "off"); }

}  // namespace

void TControlsSection::Patch(const TPatchControls& controls, const std::string& caption) {
  if (!controls.HasAnyPart()) return;
  Out << "<section class=\"controls\">\n<h2>" << caption << "Controls</h2>\n"
      << "<p class=\"note\">In the drawings a control a knob turns is ringed <span class=\"ring k\"></span>, one a "
         "morph moves <span class=\"ring m\"></span>; the tables mark them <span class=\"mk k\">K</span> and "
         "<span class=\"mk m\">M</span>, and <span class=\"mk c\">C</span> one a controller moves.</p>\n";
  // Knobs, controllers and notes depend on their chunk being present, morphs and settings on a
  // list that isn't empty. A knob chunk without assignments therefore still gets its heading and
  // the line that no knob is assigned.
  if (controls.KnobStatus.Present) {
    Out << "<h3>Knobs</h3>\n";
    Damaged(controls.KnobStatus, "knob assignments");
    KnobPages(controls.Knobs);
  }
  if (controls.ControllerStatus.Present) Controllers(controls);
  if (!controls.Morphs.empty()) Morphs(controls);
  if (!controls.Settings.empty()) Settings(controls);
  if (controls.NoteStatus.Present) Notes(controls);
  Out << "</section>\n";
}

// Writes nothing for an undamaged part, so callers need no test of their own. They call it ahead
// of the part's content, which puts the warning above what could be read.
void TControlsSection::Damaged(const TPartStatus& status, const char* what) {
  if (!status.Damaged()) return;
  Out << "<p class=\"stopped\">" << status.DamageText(what) << "</p>\n";
}

void TControlsSection::KnobPages(const std::vector<TKnobControl>& knobs) {
  if (knobs.empty()) {
    Out << "<p class=\"empty\">No knob is assigned.</p>\n";
    return;
  }
  Out << "<table class=\"knobs\"><thead><tr><th></th>";
  for (int k = 1; k <= TKnobControl::kKnobsPerRow; ++k) (Out << "<th>").Int(k) << "</th>";
  Out << "</tr></thead>\n<tbody>\n";
  // The table and the list are walked together: next moves on only when the cell of its knob is
  // reached. This needs knobs in ascending order of Index without duplicates. With indices 0 and
  // 9, cell 0 takes the first, cells 1 to 8 stay empty and cell 9 takes the second; an index
  // already passed would never match and would hold back all knobs after it.
  size_t next = 0;
  // One loop runs over the rows of all pages: the quotient gives the page letter, the remainder
  // the row digit. Were kRows 3, row 4 would be labelled B2, as 4 / 3 and 4 % 3 are both 1.
  for (int row = 0; row < TKnobControl::kPages * TKnobControl::kRows; ++row) {
    Out << (row % TKnobControl::kRows == 0 ? "<tr class=\"page\"><th>" : "<tr><th>")
        << static_cast<char>('A' + row / TKnobControl::kRows) << static_cast<char>('1' + row % TKnobControl::kRows)
        << "</th>";
    for (int k = 0; k < TKnobControl::kKnobsPerRow; ++k) {
      int index = row * TKnobControl::kKnobsPerRow + k;
      bool assigned = next < knobs.size() && knobs[next].Index == index;
      KnobCell(assigned ? &knobs[next++] : nullptr);
    }
    Out << "</tr>\n";
  }
  Out << "</tbody></table>\n";
}

void TControlsSection::KnobCell(const TKnobControl* knob) {
  // An unassigned position still needs its cell, or the later knobs of the row would slide under
  // the wrong column.
  if (knob == nullptr) {
    Out << "<td></td>";
    return;
  }
  Out << "<td><i>";
  Out.Int(knob->Index) << "</i> ";
  // A negative Slot means that no slot is named; 0 gives "slot A: ".
  if (knob->Slot >= 0) Out << "slot " << static_cast<char>('A' + knob->Slot) << ": ";
  Target(knob->Target);
  Out << "</td>";
}

// "OscB (Osc1) Freq", the parameter's name bold; what the patch lacks marked.
void TControlsSection::Named(const TControlTarget& target) {
  // The span is opened and closed on the same flag, so the two tests must stay alike for the tags
  // to balance. The parameter needs no such pair, as its b element is written either way and only
  // the class differs.
  if (!target.ModuleFound) Out << "<span class=\"stopped\">";
  Out.Text(target.ModuleText) << (target.ModuleFound ? "" : "</span>");
  Out << (target.ParamFound ? " <b>" : " <b class=\"stopped\">");
  Out.Text(target.ParamText) << "</b>";
}

// Named, then the value in the active variation: "OscB (Osc1) Freq 440 Hz".
void TControlsSection::Target(const TControlTarget& target) {
  Named(target);
  // Without a value it stops before the blank, so none trails the name.
  if (target.ValueText.empty()) return;
  Out << ' ';
  Out.Text(target.ValueText);
}

void TControlsSection::Controllers(const TPatchControls& controls) {
  Out << "<h3>Controllers</h3>\n";
  Damaged(controls.ControllerStatus, "controller assignments");
  if (controls.Controllers.empty()) {
    Out << "<p class=\"empty\">No controller is assigned.</p>\n";
    return;
  }
  Out << "<table class=\"controllers\"><thead><tr><th>Controller</th><th>Moves</th></tr></thead>\n<tbody>\n";
  for (const TControllerControl& controller : controls.Controllers) {
    Out << "<tr><th>";
    Out.Int(controller.Controller) << "</th><td>";
    Target(controller.Target);
    Out << "</td></tr>\n";
  }
  Out << "</tbody></table>\n";
}

void TControlsSection::Morphs(const TPatchControls& controls) {
  Out << "<h3>Morphs</h3>\n";
  Damaged(controls.MorphStatus, "morph assignments");
  // The settings' damage is reported here as well as in Settings, which leaves it out when there
  // are morphs, so a sheet shows it once.
  Damaged(controls.SettingsStatus, "patch settings");
  Damaged(controls.GroupLabelStatus, "morph groups' names");
  Out << "<table class=\"morphs\"><thead><tr><th>Morph</th><th>Name</th><th>Dial</th><th>Mode</th>"
         "<th>Moves, by variation</th></tr></thead>\n<tbody>\n";
  for (const TMorphGroup& group : controls.Morphs) {
    Out << "<tr><th>";
    Out.Int(group.Index + 1) << "</th><td>";
    Out.Text(group.Name) << "</td><td>";
    Out.Text(group.DialText) << "</td><td>";
    Out.Text(group.ModeText) << "</td><td>";
    MorphRanges(group);
    Out << "</td></tr>\n";
  }
  Out << "</tbody></table>\n";
}

// Variations that move the same parameters by as much share a line: "1, 2, init: OscB (Osc1) Freq +50".
void TControlsSection::MorphRanges(const TMorphGroup& group) {
  std::vector<TMorphRangeLine> lines = group.RangeLines();
  for (size_t l = 0; l < lines.size(); ++l) {
    // The break goes between lines only; a group without range lines leaves the cell empty.
    if (l > 0) Out << "<br>";
    for (size_t v = 0; v < lines[l].Variations.size(); ++v) {
      if (v > 0) Out << ", ";
      Variation(Out, lines[l].Variations[v]);
    }
    Out << ':';
    const std::vector<TMorphRange>& ranges = lines[l].Ranges->Ranges;
    for (size_t r = 0; r < ranges.size(); ++r) {
      // The first range follows the colon after a blank, later ones a semicolon, as in "1, 2: A
      // +50; B -7".
      Out << (r > 0 ? "; " : " ");
      Named(ranges[r].Target);
      Out << ' ';
      Signed(Out, ranges[r].Range);
    }
  }
}

void TControlsSection::Settings(const TPatchControls& controls) {
  Out << "<h3>Settings</h3>\n";
  // With morphs in the patch, Morphs has run before this and given the same warning.
  if (controls.Morphs.empty()) Damaged(controls.SettingsStatus, "patch settings");
  Out << "<table class=\"settings\"><tbody>\n";
  for (const TSettingsVariation& variation : controls.Settings) {
    Out << (variation.Active ? "<tr class=\"active\"><th>" : "<tr><th>");
    Variation(Out, variation.Variation);
    Out << "</th><td>";
    Out.Text(variation.Words) << "</td></tr>\n";
  }
  Out << "</tbody></table>\n";
}

void TControlsSection::Notes(const TPatchControls& controls) {
  Out << "<h3>Last notes</h3>\n";
  Damaged(controls.NoteStatus, "notes");
  Out << "<p class=\"played\">";
  for (size_t n = 0; n < controls.Notes.size(); ++n) {
    const TPlayedNote& note = controls.Notes[n];
    // The separator comes before each note but the first. A note's numbers read as "60 velocity
    // 100/64", attack before release.
    Out << (n > 0 ? ", <b>" : "<b>") << note.Name << "</b> <i>";
    Out.Int(note.Note) << "</i> velocity ";
    Out.Int(note.AttackVelocity) << '/';
    Out.Int(note.ReleaseVelocity);
  }
  Out << "</p>\n";
}

// The assignments hold positions in the lists of controls, not knob or controller numbers, so ref
// must be looked up in the same controls whose labels are shown, with its lists in unchanged
// order.
void TControlsSection::Marks(const TPatchControls& controls, const TParamRef& ref) {
  const TParamAssignments* assignments = controls.AssignmentsOf(ref);
  if (assignments == nullptr) return;
  if (!assignments->Knobs.empty()) {
    Out << " <span class=\"mk k\" title=\"knob";
    for (int knob : assignments->Knobs) Out << ' ' << controls.Knobs[static_cast<size_t>(knob)].Label;
    Out << "\">K</span>";
  }
  if (!assignments->Controllers.empty()) {
    Out << " <span class=\"mk c\" title=\"controller";
    for (int controller : assignments->Controllers) (Out << ' ').Int(controls.Controllers[static_cast<size_t>(controller)].Controller);
    Out << "\">C</span>";
  }
  if (!assignments->Morphs.empty()) {
    Out << " <span class=\"mk m\" title=\"morph";
    // A group can occur several times among the uses but is named once. Only neighbours are
    // compared, so equal groups must stand together: 0, 0, 2 gives "1 3", while 0, 2, 0 would give
    // "1 3 1".
    int last = -1;
    for (const TParamAssignments::TMorphUse& use : assignments->Morphs) {
      if (use.Group == last) continue;
      (Out << ' ').Int(use.Group + 1);
      last = use.Group;
    }
    Out << "\">M</span>";
  }
}

void TControlsSection::PerformanceSettings(const TPerformanceControls& controls) {
  Damaged(controls.SettingsStatus, "performance settings");
  Out << "<dl class=\"summary\">\n<dt>Selected slot</dt><dd>" << static_cast<char>('A' + controls.SelectedSlot)
      << "</dd>\n<dt>Key ranges</dt><dd>" << (controls.KeyboardRange ? "in use" : "not in use")
      << "</dd>\n<dt>Master clock</dt><dd>";
  Out.Int(controls.MasterClock) << " BPM, " << (controls.MasterClockRun ? "running" : "stopped") << "</dd>\n</dl>\n";
  // The summary above is written even when there are no slots; only the table is left out.
  if (controls.Slots.empty()) return;
  Out << "<table class=\"slot-settings\"><thead><tr><th>Slot</th><th>Patch</th><th>Enabled</th><th>Keyboard</th>"
         "<th>Hold</th><th>Bank / patch</th><th>Keys</th></tr></thead>\n<tbody>\n";
  for (const TSlotSettings& slot : controls.Slots) {
    char name = static_cast<char>('A' + slot.Slot);
    // The slot's letter is both the link's text and its target, so the link works only if the page
    // has an element with that letter as its id.
    Out << (slot.Slot == controls.SelectedSlot ? "<tr class=\"active\"><th><a href=\"#" : "<tr><th><a href=\"#") << name
        << "\">" << name << "</a></th><td>";
    Out.Text(slot.PatchName) << "</td><td>";
    Switch(Out, slot.Enabled);
    Out << "</td><td>";
    Switch(Out, slot.Keyboard);
    Out << "</td><td>";
    Switch(Out, slot.Hold);
    Out << "</td><td>";
    Out.Int(slot.Bank) << " / ";
    // The three escaped bytes are an en dash in UTF-8 already. They must go in with <<, because
    // Text would take each byte for a character and encode it again.
    Out.Int(slot.Patch) << "</td><td>" << slot.KeyLowName << " \xE2\x80\x93 " << slot.KeyHighName << " <i>";
    Out.Int(slot.KeyLow) << " .. ";
    Out.Int(slot.KeyHigh) << "</i></td></tr>\n";
  }
  Out << "</tbody></table>\n";
}

// Writes no heading. An empty list still gives the line that no knob is assigned, after any damage
// line.
void TControlsSection::GlobalKnobs(const TPerformanceControls& controls) {
  Damaged(controls.GlobalKnobStatus, "global knob assignments");
  KnobPages(controls.GlobalKnobs);
}

}  // namespace ps
