#pragma once
// How wide the drawing's labels are: the advance widths of DejaVu Sans, the first font the sheet
// asks for (the others are narrower), for the bytes of a name as the page shows them.
#include <string_view>

namespace ps {

// The width of the bytes set size high, in the units of size. Each byte is one character (bytes
// from 0x80 on are U+0080 to U+00FF); a control byte counts as the four characters "\xNN" the
// page shows for it. Kerning is left out.
double LabelWidth(std::string_view bytes, double size);

// The width of "…", which ends a clipped label.
double EllipsisWidth(double size);

}  // namespace ps
