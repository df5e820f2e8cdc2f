#pragma once
// The index page of a library's sheets: a table of every file (name, type, category, voices,
// modules of each area, cables, status; a performance's category and voices those of each slot)
// linking to its page, sortable by a click on a column head and narrowed by a filter box; failed
// files are listed with their reason. The page is written in
// pieces as the files come, so that nothing of it is held for the whole library.
#include <cstddef>
#include <string>
#include <string_view>

namespace ps {

struct TDecodedFile;

class TSheetIndex {
public:
  // The start of the page, up to the first row.
  static void WriteStart(std::string_view title, std::string& out);
  // The row of a file: link is the page's path relative to the index; none for a failed file.
  static void WriteRow(const TDecodedFile& file, std::string_view name, std::string_view link, std::string& out);
  // The rest of the page, after the last row: the counts and the script of the table.
  static void WriteEnd(int files, int failed, std::string& out);

  // How much of the start of a file tells whether it is an index page.
  static constexpr size_t kIndexMarkReach = 4096;
  // Whether the file that starts so is an index page, of this version or an earlier one.
  static bool IsIndexPage(std::string_view start);
};

}  // namespace ps
