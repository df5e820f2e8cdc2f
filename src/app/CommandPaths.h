#pragma once
// Where the commands find what they read and put what they write.
#include <string>

namespace ps {

struct TCommandPaths {
  // Folder of module_table.txt and param_table.txt (and of the HTML document by default).
  std::string InfoDirectory;
  // Folder of the HTML templates.
  std::string TemplatesDirectory;

  // The program's own folders "info" and "templates", beside the executable or where it was
  // installed (InfoFolder, TemplatesFolder).
  static TCommandPaths Installed();
  // A file in the info folder.
  std::string InfoFileName(const std::string& name) const;
};

}  // namespace ps
