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

// Where the program's standard streams lead.
struct TRunOptions {
  // Seconds above 0: the whole process group is killed when it is still running then.
  int TimeLimitSeconds = 0;
  // The file standard input reads.
  std::string Input = "/dev/null";
  // A file for standard output (such as /dev/full) in place of capturing it.
  std::string Output;
  // Standard output on a pseudo-terminal, captured in Out; with ErrorOnTerminal standard error
  // goes to the same terminal, and Out holds both.
  bool OutputOnTerminal = false;
  bool ErrorOnTerminal = false;
  // Standard output a pipe whose reader has gone; SIGPIPE ignored, as some shells run programs, or
  // as most do, left to end the program.
  bool OutputToClosedPipe = false;
  bool SigpipeIgnored = true;
  // The folder the program starts in; the test's own when empty.
  std::string WorkingDirectory;
  // Changes to the test's environment: "NAME=VALUE" sets a variable, a bare "NAME" removes it.
  std::vector<std::string> Environment;
};

// The first executable file of that name in the folders of PATH (/usr/bin:/bin when PATH is unset),
// then in moreFolders; an empty text when there is none.
std::string FindProgram(const std::string& name, const std::vector<std::string>& moreFolders = {});

// Runs the program at path in a process group of its own; no shell is involved. What the program
// may have left behind in its group is killed at the end.
TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments,
                       const TRunOptions& options);
// Standard input from /dev/null, the output captured.
TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments, int timeLimitSeconds = 0);

// program is a file name in the folder of the running test (build/bin).
TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const TRunOptions& options = {});
// patchscope of this build, killed when it still runs after timeLimitSeconds (which replaces the
// limit in options).
TProgramRun Patchscope(int timeLimitSeconds, const std::vector<std::string>& arguments, TRunOptions options = {});

}  // namespace ps::fixtures
