#pragma once
// Runs a program and captures its output.
#include <string>
#include <vector>

namespace ps::fixtures {

struct TProgramRun {
  // The exit status; 128 + the signal when a signal ended it; -1 when it could not start; -2 when
  // it was still running at the time limit (it is then killed).
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs the program at path in a process group of its own, standard input from /dev/null; no shell
// is involved. With a time limit (seconds above 0) the whole group is killed when it is still
// running then; what the program may have left behind in its group is killed at the end too.
TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments, int timeLimitSeconds = 0);

// program is a file name in the folder of the running test (build/bin).
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace ps::fixtures
