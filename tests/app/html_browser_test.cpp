// Loads the generated reference document in headless Chromium: the page must load, every in-page
// link must have its target, and a screenshot is kept in the build tree for a look by eye.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "common/AppEnvironment.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

extern char** environ;

namespace ps {
namespace {

namespace fs = std::filesystem;

std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate.string();
    start = end + 1;
  }
  return "";
}

// Runs the program in a process group of its own with standard output in outFile; the whole
// group is killed when it is still running after the time limit. Answers the exit status.
int RunWithTimeLimit(const std::vector<std::string>& arguments, const std::string& outFile, int seconds) {
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return -1;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(-pid, SIGKILL);  // helper processes the browser may have left behind
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The values of every attribute `name` in the serialised DOM, which quotes them all with '"'.
std::vector<std::string> AttributeValues(const std::string& dom, const std::string& name) {
  std::vector<std::string> values;
  const std::string start = " " + name + "=\"";
  for (size_t at = dom.find(start); at != std::string::npos; at = dom.find(start, at)) {
    at += start.size();
    size_t end = dom.find('"', at);
    if (end == std::string::npos) break;
    values.push_back(dom.substr(at, end - at));
    at = end;
  }
  return values;
}

std::string ReadText(const std::string& fileName) {
  fixtures::Bytes bytes = fixtures::ReadFile(fileName);
  return std::string(bytes.begin(), bytes.end());
}

TEST(HtmlInBrowser, DocumentLoadsAndEveryInPageLinkHasItsTarget) {
  std::string chromium = FindProgram("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";

  fs::path folder = fs::path(ApplicationDirectory()) / "html-check";
  fs::create_directories(folder);
  std::string document = (folder / "module_table.html").string();
  TStringsSink sink;
  TCommands commands(sink, TCommandPaths{"info", "templates"});
  commands.MakeHtml(document);
  ASSERT_EQ(sink.Lines.back(), "Done");
  ASSERT_EQ(sink.Lines.size(), 5u) << sink.Lines[sink.Lines.size() - 2];

  fixtures::TTempDir profile;
  std::vector<std::string> browser = {chromium,
                                      "--headless",
                                      "--disable-gpu",
                                      "--disable-quic",
                                      "--no-first-run",
                                      "--disable-background-networking",
                                      "--disable-component-update",
                                      "--disable-sync",
                                      "--user-data-dir=" + profile.Path().string()};
  if (::geteuid() == 0) browser.push_back("--no-sandbox");  // the sandbox refuses to run as root
  std::string url = "file://" + fs::absolute(document).string();

  std::string domFile = (folder / "module_table.dom.html").string();
  std::vector<std::string> dump = browser;
  dump.insert(dump.end(), {"--dump-dom", url});
  ASSERT_EQ(RunWithTimeLimit(dump, domFile, 120), 0);
  std::string dom = ReadText(domFile);
  ASSERT_NE(dom.find("<h1>Module reference</h1>"), std::string::npos) << "the page did not load";
  ASSERT_NE(dom.find("id=\"value-types\""), std::string::npos) << "the page is incomplete";

  std::set<std::string> ids;
  for (const std::string& id : AttributeValues(dom, "id")) EXPECT_TRUE(ids.insert(id).second) << "id twice: " << id;
  std::vector<std::string> hrefs = AttributeValues(dom, "href");
  EXPECT_GT(hrefs.size(), 1000u);
  std::string broken;
  for (const std::string& href : hrefs)
    if (href.empty() || href[0] != '#' || ids.count(href.substr(1)) == 0) broken += " '" + href + "'";
  EXPECT_EQ(broken, "") << "links without a target in the document";

  std::string screenshot = (folder / "module_table.png").string();
  fs::remove(screenshot);
  std::vector<std::string> shoot = browser;
  shoot.insert(shoot.end(), {"--screenshot=" + screenshot, "--window-size=1280,2000", url});
  ASSERT_EQ(RunWithTimeLimit(shoot, (folder / "screenshot.log").string(), 120), 0);
  EXPECT_TRUE(fs::is_regular_file(screenshot));
  EXPECT_GT(fs::file_size(screenshot), 10000u);
}

}  // namespace
}  // namespace ps
