// Where the program keeps its settings: beside itself only in a build tree, whoever runs it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/AppEnvironment.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Sets a variable for the test's time (a null value removes it) and restores it afterwards.
class TVariable {
public:
  TVariable(const char* name, const char* value) : FName(name) {
    if (const char* before = std::getenv(name)) FBefore = before;
    Set(value);
  }
  ~TVariable() { Set(FBefore ? FBefore->c_str() : nullptr); }

private:
  void Set(const char* value) {
    if (value != nullptr)
      ::setenv(FName, value, 1);
    else
      ::unsetenv(FName);
  }
  const char* FName;
  std::optional<std::string> FBefore;
};

TEST(SettingsFile, BesideTheProgramOnlyInABuildTreeElseInTheUsersConfiguration) {
  fixtures::TTempDir dir;
  // Both folders can be written (the tests may run as root): that no longer decides.
  fs::create_directories(dir.Path() / "build" / "info");
  fs::create_directories(dir.Path() / "usr" / "bin");
  fs::create_directories(dir.Path() / "usr" / "share" / "patchscope" / "info");
  std::string build = (dir.Path() / "build").string(), installed = (dir.Path() / "usr" / "bin").string();
  TVariable home("HOME", "/home/someone");
  struct Row {
    std::string Directory;
    const char* ConfigHome;
    std::string Expected;
  } rows[] = {
      {build, "/etc/xdg-user", build + "/patchscope-gui.INI"},
      {installed, "/etc/xdg-user", "/etc/xdg-user/patchscope/patchscope-gui.INI"},
      {installed, nullptr, "/home/someone/.config/patchscope/patchscope-gui.INI"},
      // A relative configuration folder is no folder to rely on.
      {installed, "relative/config", "/home/someone/.config/patchscope/patchscope-gui.INI"},
      {installed, "", "/home/someone/.config/patchscope/patchscope-gui.INI"},
  };
  for (const Row& row : rows) {
    TVariable config("XDG_CONFIG_HOME", row.ConfigHome);
    EXPECT_EQ(SettingsFileIn(row.Directory, "patchscope-gui"), row.Expected)
        << row.Directory << " " << (row.ConfigHome ? row.ConfigHome : "(unset)");
  }
}

TEST(SettingsFile, TheTestsRunFromTheBuildTree) {
  EXPECT_TRUE(RunsFromBuildTree());
  EXPECT_EQ(fs::path(IniFileName()).parent_path(), fs::path(ApplicationDirectory()));
}

}  // namespace
}  // namespace ps
