// Writes the bundled example patch: patchscope-make-example FILE
#include <iostream>

#include "support/PatchRecords.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: patchscope-make-example FILE\n";
    return 2;
  }
  ps::fixtures::WriteFile(argv[1], ps::fixtures::ExamplePatchFile());
  return 0;
}
