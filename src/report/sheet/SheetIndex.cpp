/*
 * Builds an HTML table page in the caller's string, piece by piece. WriteStart opens the document
 * and table, WriteRow adds one row a file, and WriteEnd closes the table and adds the script, so
 * they must be called in that order. No state is kept between the calls: the caller brings the
 * final counts itself. IsIndexPage later knows such a page by the table tag WriteStart wrote.
 */
#include "report/sheet/SheetIndex.h"

#include <vector>

#include "format/FileDecoder.h"
#include "text/NameTables.h"
#include "report/sheet/HtmlOut.h"

namespace ps {
namespace {

// The class names tie this to the rest: the script sets up and down on the clicked head, WriteRow
// writes failed and stopped, WriteEnd writes counts. The raw string leaves \25B2 to the browser as
// a CSS escape.
constexpr std::string_view kStyle = R"css(
body{font:14px/1.45 "DejaVu Sans",Arial,sans-serif;color:#1d232b;margin:0 auto;max-width:1400px;padding:16px 24px}
h1{font-size:22px;margin:0 0 8px}
#filter{font:inherit;padding:3px 8px;width:28em;margin:4px 0 10px}
table{border-collapse:collapse;font-size:13px;width:100%}
th,td{border:1px solid #d5d9df;padding:3px 7px;text-align:left}
td.n{text-align:right}
thead th{background:#eceef2;cursor:pointer;user-select:none;white-space:nowrap}
thead th.up::after{content:" \25B2"}thead th.down::after{content:" \25BC"}
tr.failed td{color:#b03030}
.stopped{color:#9a5a00}
.counts{color:#5d6673}
@media print{h1{break-after:avoid}}
)css";

// Sorts by the clicked column (numbers as numbers, again to reverse), and hides the rows that do
// not hold the filter's text; without the script the table is all there, in visiting order.
constexpr std::string_view kScript = R"js(
(function () {
  var table = document.getElementById("files"), body = table.tBodies[0];
  var filter = document.getElementById("filter");
  filter.addEventListener("input", function () {
    var text = filter.value.toLowerCase();
    for (var row of body.rows) row.hidden = text !== "" && row.textContent.toLowerCase().indexOf(text) < 0;
  });
  table.tHead.addEventListener("click", function (event) {
    var head = event.target.closest("th");
    if (!head) return;
    var column = head.cellIndex, up = !head.classList.contains("up");
    for (var other of table.tHead.rows[0].cells) other.classList.remove("up", "down");
    head.classList.add(up ? "up" : "down");
    var rows = Array.from(body.rows);
    var key = function (row) { return row.cells[column].getAttribute("data-key") || row.cells[column].textContent; };
    rows.sort(function (a, b) {
      var x = key(a), y = key(b), nx = parseFloat(x), ny = parseFloat(y);
      var order = !isNaN(nx) && !isNaN(ny) ? nx - ny : x.localeCompare(y);
      return up ? order : -order;
    });
    for (var row of rows) body.appendChild(row);
  });
})();
)js";

// Where an index page tells itself from other files: in its first kIndexMarkReach bytes.
constexpr std::string_view kIndexMark = "<table id=\"files\">";

// The category and the voices of a patch, or of each slot of a performance with " / " between
// them, so that the filter finds a performance by any of its slots.
void DescriptionCells(const TDecodedFile& file, THtmlOut& html) {
  // Borrowed pointers, valid as long as file. A lone patch becomes a list of one, so the loop
  // below serves both cases.
  std::vector<const TPatch*> patches;
  if (file.Performance != nullptr)
    for (const auto& slot : file.Performance->Slots) patches.push_back(slot.get());
  else
    patches.push_back(file.Patch);
  // The first pass writes the category cell, the second the voices. Each begins by closing the
  // cell before it, so the caller must come with a cell open and close the last one itself.
  for (bool voices : {false, true}) {
    html << (voices ? "</td><td class=\"n\">" : "</td><td>");
    for (size_t i = 0; i < patches.size(); ++i) {
      if (i > 0) html << " / ";
      const TPatchDescription* description = patches[i]->PatchDescription();
      // A dash keeps the place of a slot without a description, as in "4 / – / 1 / 2"; a lone
      // patch leaves its cell empty.
      if (description == nullptr) {
        if (patches.size() > 1) html << "\xE2\x80\x93";
      } else if (voices) {
        // The script sorts with parseFloat, which reads 4 from "4 / 1 / 2 / 2", so a performance
        // sorts by its first slot's voices.
        html.Int(description->VoiceCount);
      } else if (const std::string* category = FindCategoryName(description->Category)) {
        html.Text(*category);
      } else {
        // A category number without a name is shown as the number itself.
        html.Int(description->Category);
      }
    }
  }
}

// The modules and cables of both areas of a patch, or of the four slots of a performance.
struct TCounts {
  // Sums that start at zero and grow with each Add: slots of 10, 12, 0 and 5 VA modules give 27.
  int VA = 0, FX = 0, Cables = 0;
  void Add(const TPatch& patch) {
    VA += patch.Area(TPatchArea::kVA).ModuleCount();
    FX += patch.Area(TPatchArea::kFX).ModuleCount();
    for (int location : kAreasInReportOrder) Cables += patch.Area(location).CableCount();
  }
};

}  // namespace

// The table tag must stay identical to kIndexMark and lie within the first kIndexMarkReach bytes,
// and the title and the style come before it. The head has eight columns, which the rows must
// match.
void TSheetIndex::WriteStart(std::string_view title, std::string& out) {
  THtmlOut html(out);
  html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  html.Text(title) << " \xE2\x80\x93 Patchscope</title>\n<style>" << kStyle << "</style>\n</head>\n<body>\n<h1>";
  html.Text(title) << "</h1>\n<input id=\"filter\" type=\"search\" placeholder=\"Filter: any text of a row\" "
                      "aria-label=\"Filter the files\">\n"
                      "<table id=\"files\"><thead><tr><th>File</th><th>Type</th><th>Category</th><th>Voices</th>"
                      "<th>VA modules</th><th>FX modules</th><th>Cables</th><th>Status</th></tr></thead>\n<tbody>\n";
}

void TSheetIndex::WriteRow(const TDecodedFile& file, std::string_view name, std::string_view link, std::string& out) {
  THtmlOut html(out);
  // The failed row also has eight cells, six of them empty, so that the reason stands under
  // Status. Returning here keeps the code below from reading a patch that was not decoded.
  if (!file.Result) {
    html << "<tr class=\"failed\"><td>";
    html.Text(name) << "</td><td></td><td></td><td></td><td></td><td></td><td></td><td>";
    html.Text(file.Result.Reason) << "</td></tr>\n";
    return;
  }
  html << "<tr><td><a href=\"";
  html.Text(link) << "\">";
  html.Text(name) << "</a></td><td>" << (file.Performance != nullptr ? "performance" : "patch");
  DescriptionCells(file, html);
  TCounts counts;
  if (file.Performance != nullptr)
    for (const auto& slot : file.Performance->Slots) counts.Add(*slot);
  else
    counts.Add(*file.Patch);
  html << "</td><td class=\"n\">";
  html.Int(counts.VA) << "</td><td class=\"n\">";
  html.Int(counts.FX) << "</td><td class=\"n\">";
  html.Int(counts.Cables) << "</td><td>";
  if (file.Result.CrcIgnored) {
    html << "<span class=\"stopped\">";
    html.Text(file.Patch->CrcMismatchText()) << "</span>; ";
  }
  // The note follows a CRC text if there is one, so a row can show that text and still end in
  // "complete".
  std::string note = StopNote(file);
  if (note.empty())
    html << "complete";
  else
    html << "<span class=\"stopped\">", html.Text(note) << "</span>";
  html << "</td></tr>\n";
}

bool TSheetIndex::IsIndexPage(std::string_view start) {
  // substr cuts at the end of a shorter start, and an empty one gives false. The 18 characters of
  // the mark must fit whole, so it may begin at byte 4078 at the latest.
  return start.substr(0, kIndexMarkReach).find(kIndexMark) != std::string_view::npos;
}

// The script comes after the table because it looks up the table and the filter as soon as it
// runs.
void TSheetIndex::WriteEnd(int files, int failed, std::string& out) {
  THtmlOut html(out);
  html << "</tbody></table>\n<p class=\"counts\">";
  html.Int(files) << (files == 1 ? " file" : " files") << ", ";
  html.Int(failed) << " failed.</p>\n<script>" << kScript << "</script>\n</body>\n</html>\n";
}

}  // namespace ps
