#pragma once
// Runs one of the project's programs from the folder of the test binary and captures its output.
#include <string>
#include <vector>

namespace ps::fixtures {

struct TProgramRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// program is a file name in the folder of the running test (build/bin); no shell is involved.
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace ps::fixtures
