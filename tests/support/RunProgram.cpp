/*
 * Starts a program with posix_spawn as the leader of its own process group, polls it until it ends
 * or its time is up, and gathers what it wrote. The variants with fewer choices fill in a path or
 * options and end in the RunCommand that takes options. Output goes either to files in a temporary
 * folder, read back after the program has ended, or to a pseudo-terminal, which Wait has to empty
 * while the program still runs. The parent closes its own copies of the terminal and pipe ends
 * right after the spawn, before it waits.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "common/AppEnvironment.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

extern char** environ;

namespace ps::fixtures {
namespace {

// A pseudo-terminal in raw mode, so that line ends pass unchanged; the parent reads the master.
struct TTerminal {
  // A step that fails leaves Slave at -1. The master is made non-blocking at the end so that Drain
  // returns when nothing is waiting, and Wait can go on to look at the process.
  TTerminal() {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test itself.
    Master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) return;
    Slave = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
    termios mode{};
    if (Slave >= 0 && ::tcgetattr(Slave, &mode) == 0) {
      ::cfmakeraw(&mode);
      ::tcsetattr(Slave, TCSANOW, &mode);
    }
    ::fcntl(Master, F_SETFL, O_NONBLOCK);
  }
  ~TTerminal() {
    CloseSlave();
    if (Master >= 0) ::close(Master);
  }
  // Called by RunCommand once the child has its own copy, and again by the destructor. Setting
  // Slave to -1 makes the second call do nothing, so a descriptor number reused meanwhile is not
  // closed by mistake.
  void CloseSlave() {
    if (Slave >= 0) ::close(Slave);
    Slave = -1;
  }
  // What the program has written so far.
  void Drain(std::string& text) const {
    char buffer[4096];
    // Reading ends at 0 or at an error. "Nothing there yet" and "the other side has closed" are
    // treated alike, as Wait learns of the program's end from waitpid.
    ssize_t n;
    while (Master >= 0 && (n = ::read(Master, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  }
  int Master = -1;
  int Slave = -1;
};

// Waits for the process, draining the terminal; kills its group at the deadline. Answers the
// status as TProgramRun has it.
int Wait(pid_t pid, int timeLimitSeconds, const TTerminal* terminal, std::string& terminalText) {
  // With a limit of 0 this deadline has already come, but it is not looked at, since the test
  // below also asks for a limit above 0.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
  int status = 0;
  for (;;) {
    // Emptied on each round: a terminal holds a limited amount, and a program that filled it would
    // block in its write and not end.
    if (terminal) terminal->Drain(terminalText);
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    // waitpid gave 0, so the program still runs. The negative pid addresses the whole group, and
    // the blocking waitpid after the kill collects the process so that no zombie stays.
    if (timeLimitSeconds > 0 && std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(terminal ? 2 : 10));
  }
  // Picks up what was written between the last Drain and the end of the program.
  if (terminal) terminal->Drain(terminalText);
  ::kill(-pid, SIGKILL);
  // An exit with 3 gives 3; an end by SIGPIPE, signal 13, gives 141.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Ignores SIGPIPE while a child is started, which inherits the disposition.
class TIgnoredSigpipe {
public:
  // An ignored signal stays ignored across exec, whereas a handler would be reset, so setting it
  // in the parent for the length of the spawn is enough. The destructor puts the former
  // disposition back.
  explicit TIgnoredSigpipe(bool active) : FActive(active) {
    if (FActive) ::sigaction(SIGPIPE, &kIgnore, &FBefore);
  }
  ~TIgnoredSigpipe() {
    if (FActive) ::sigaction(SIGPIPE, &FBefore, nullptr);
  }

private:
  static inline const struct sigaction kIgnore = [] {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    return action;
  }();
  bool FActive;
  struct sigaction FBefore {};
};

// The test's environment with the changes applied.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
  for (const std::string& change : changes) {
    // "LANG=C" gives the name "LANG" and is longer than it, so the variable is set; a bare "LANG"
    // is as long as its name, so it is just removed. "LANG=" sets an empty value.
    std::string name = change.substr(0, change.find('='));
    // The "=" belongs to the comparison: without it a change of PATH would also remove a variable
    // such as PATH_EXTRA.
    std::erase_if(variables, [&](const std::string& variable) { return variable.starts_with(name + "="); });
    if (change.size() > name.size()) variables.push_back(change);
  }
  return variables;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::vector<std::string>& moreFolders) {
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : "/usr/bin:/bin";
  std::vector<std::string> folders;
  // The <= lets a trailing colon count: "/bin:" gives "/bin" and then an empty folder. An empty
  // folder joined with the name is the bare name, which is looked up in the current folder.
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
  for (const std::string& folder : folders) {
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    // A folder can pass the X_OK test as well, hence the second condition.
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate.string();
  }
  return "";
}

TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments,
                       const TRunOptions& options) {
  TTempDir dir;
  std::string outFile = options.Output.empty() ? dir.File("out") : options.Output, errFile = dir.File("err");
  // argv needs writable text, so the arguments are copied. The pointers taken below stay valid
  // because copies is not changed afterwards.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  std::string program = path;
  argv.push_back(program.data());
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  std::unique_ptr<TTerminal> terminal;
  if (options.OutputOnTerminal) terminal = std::make_unique<TTerminal>();
  int closedPipe[2] = {-1, -1};
  // The reading end is closed before the spawn, so even the program's first write finds no reader.
  if (options.OutputToClosedPipe && ::pipe(closedPipe) == 0) ::close(closedPipe[0]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, options.Input.c_str(), O_RDONLY, 0);
  if (terminal)
    posix_spawn_file_actions_adddup2(&actions, terminal->Slave, 1);
  else if (options.OutputToClosedPipe)
    posix_spawn_file_actions_adddup2(&actions, closedPipe[1], 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (terminal && options.ErrorOnTerminal)
    posix_spawn_file_actions_adddup2(&actions, terminal->Slave, 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added. Changing the folder last means that relative
  // Input and Output paths are still those of the test's folder.
  if (!options.WorkingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.WorkingDirectory.c_str());
  std::vector<std::string> variables = ChangedEnvironment(options.Environment);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 asks for a new group numbered like the child's pid, which is what Wait relies on when
  // it kills -pid.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  int spawned;
  {
    TIgnoredSigpipe ignored(options.OutputToClosedPipe && options.SigpipeIgnored);
    spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environment.data());
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (terminal) terminal->CloseSlave();
  if (closedPipe[1] >= 0) ::close(closedPipe[1]);

  TProgramRun run;
  // posix_spawn returns an error number instead of a pid. The run then keeps its Status of -1 and
  // empty texts, and Wait must not see the unset pid.
  if (spawned != 0) return run;
  run.Status = Wait(pid, options.TimeLimitSeconds, terminal.get(), run.Out);
  // On a terminal Wait has already filled Out, and a file named in Output is left for the caller
  // to read. The files are read here, before dir removes them.
  if (!terminal && options.Output.empty() && !options.OutputToClosedPipe) run.Out = ReadText(outFile);
  if (!terminal || !options.ErrorOnTerminal) run.Err = ReadText(errFile);
  return run;
}

TProgramRun RunCommand(const std::string& path, const std::vector<std::string>& arguments, int timeLimitSeconds) {
  TRunOptions options;
  options.TimeLimitSeconds = timeLimitSeconds;
  return RunCommand(path, arguments, options);
}

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const TRunOptions& options) {
  return RunCommand(JoinPath(ApplicationDirectory(), program), arguments, options);
}

TProgramRun Patchscope(int timeLimitSeconds, const std::vector<std::string>& arguments, TRunOptions options) {
  options.TimeLimitSeconds = timeLimitSeconds;
  return RunProgram("patchscope", arguments, options);
}

}  // namespace ps::fixtures
