#pragma once
// Where the commands find what they read and put what they write.
#include <string>

namespace ps {

struct TCommandPaths {
  // Folder of module_table.txt and param_table.txt.
  std::string InfoDirectory;
  // Folder of the HTML templates.
  std::string TemplatesDirectory;
  // Where the HTML reference and the exported module knowledge go by default: the info folder of
  // a build tree; none for an installed program, whose data folder is not the user's to write
  // into: the current folder then (the window asks where).
  std::string OutputDirectory;

  // The program's own folders "info" and "templates", beside the executable or where it was
  // installed (InfoFolder, TemplatesFolder), and where it writes.
  static TCommandPaths Installed();
  // A file in the output folder; the name alone (in the current folder) when there is none.
  std::string OutputFileName(const std::string& name) const;
};

}  // namespace ps
