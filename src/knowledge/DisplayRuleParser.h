#pragma once
// The rule language of the display rows, compiled into TDisplayRule:
//   rule  = [exceptions " "] (simple | "by " refs { " ; " patterns " = " simple })
//   simple = [exceptions " "] kind [" " arguments]
// with tokens separated by single blanks. See TSimpleRule for the kinds and their arguments.
#include <string_view>

#include "knowledge/DisplayRule.h"
#include "knowledge/DisplayTables.h"
#include "knowledge/TabbedFile.h"

namespace ps {

// The compiled rule; the references to other values are not yet linked to their rows. A fault
// raises EKnParser through file at its current line, with the column of the faulty part (the
// rule text starts at column).
TDisplayRule ParseDisplayRule(std::string_view text, const TDisplayTables& tables, const TTabbedFile& file, int column);

}  // namespace ps
