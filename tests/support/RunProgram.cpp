#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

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

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  TTempDir dir;
  std::string outFile = dir.File("out"), errFile = dir.File("err");
  std::string path = JoinPath(ApplicationDirectory(), program);
  std::vector<char*> argv;
  argv.push_back(path.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + path);
  int status = 0;
  waitpid(pid, &status, 0);

  TProgramRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = ReadText(outFile);
  run.Err = ReadText(errFile);
  return run;
}

}  // namespace ps::fixtures
