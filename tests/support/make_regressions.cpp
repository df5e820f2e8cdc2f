// Writes the crafted inputs of tests/regressions: patchscope-make-regressions FOLDER
// Their expectations are written by hand beside them.
#include <filesystem>
#include <iostream>

#include "support/RegressionFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: patchscope-make-regressions FOLDER\n";
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  for (const auto& file : ps::fixtures::RegressionFiles())
    ps::fixtures::WriteFile((std::filesystem::path(argv[1]) / file.Name).string(), file.Content);
  return 0;
}
