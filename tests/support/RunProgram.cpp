#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/AppEnvironment.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

extern char** environ;

namespace ps::fixtures {
namespace {

std::string ReadText(const std::string& fileName) {
  Bytes bytes = ReadFile(fileName);
  return std::string(bytes.begin(), bytes.end());
}

// Waits for the process; kills its group at the deadline. Answers the status as TProgramRun has it.
int Wait(pid_t pid, int timeLimitSeconds) {
  int status = 0;
  if (timeLimitSeconds <= 0) {
    ::waitpid(pid, &status, 0);
  } else {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -2;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ::kill(-pid, SIGKILL);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments, int timeLimitSeconds) {
  TTempDir dir;
  std::string outFile = dir.File("out"), errFile = dir.File("err");
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  std::string program = path;
  argv.push_back(program.data());
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  TProgramRun run;
  if (spawned != 0) return run;
  run.Status = Wait(pid, timeLimitSeconds);
  run.Out = ReadText(outFile);
  run.Err = ReadText(errFile);
  return run;
}

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  return RunCommand(JoinPath(ApplicationDirectory(), program), arguments);
}

}  // namespace ps::fixtures
