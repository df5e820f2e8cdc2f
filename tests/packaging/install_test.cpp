// The installed program: cmake --install into a prefix of its own, then the programs run from
// there find their data; the desktop entry, the file types and the completion as the desktop and
// the shell take them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Cores.h"
#include "support/FixtureWriter.h"
#include "support/FolderDigest.h"
#include "support/PatchRecords.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using fixtures::RunCommand;

// A file that is missing reads as empty, so that the comparison with it fails and shows what was
// read (fixtures::ReadText would throw instead).
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A Debian tool by PATH, or in the places where Debian puts it when PATH leaves them out (as it
// does /usr/sbin for most users); an empty text when it is not installed.
std::string Tool(const std::string& name) { return fixtures::FindProgram(name, {"/usr/bin", "/bin", "/usr/sbin"}); }

class Installed : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Prefix = new fixtures::TTempDir;
    auto install = RunCommand(PATCHSCOPE_CMAKE_COMMAND, {"--install", PATCHSCOPE_BINARY_DIR, "--prefix",
                                                         Prefix->Path().string()}, 120);
    InstallStatus = install.Status;
    InstallOutput = install.Out + install.Err;
  }
  static void TearDownTestSuite() { delete Prefix; }
  void SetUp() override { ASSERT_EQ(InstallStatus, 0) << InstallOutput; }

  static fs::path Path(const std::string& relative) { return Prefix->Path() / relative; }

  static inline fixtures::TTempDir* Prefix = nullptr;
  static inline int InstallStatus = -1;
  static inline std::string InstallOutput;
};

TEST_F(Installed, EveryPartGoesWhereTheSystemLooksForIt) {
  for (const char* file : {"bin/patchscope", "share/patchscope/info/module_table.txt",
                           "share/patchscope/info/param_table.txt", "share/patchscope/templates/t_modules.html",
                           "share/man/man1/patchscope.1.gz", "share/bash-completion/completions/patchscope",
                           "share/mime/packages/patchscope.xml", "share/doc/patchscope/copyright",
                           "share/doc/patchscope/json.md"})
    EXPECT_TRUE(fs::exists(Path(file))) << file;
  if (fs::exists(Path("bin/patchscope-gui"))) {
    for (const char* file : {"share/man/man1/patchscope-gui.1.gz", "share/applications/patchscope.desktop",
                             "share/icons/hicolor/scalable/apps/patchscope.svg",
                             "share/bash-completion/completions/patchscope-gui"})
      EXPECT_TRUE(fs::exists(Path(file))) << file;
  }
  // The shipped knowledge, byte for byte.
  EXPECT_EQ(ReadText(Path("share/patchscope/info/module_table.txt")), ReadText("info/module_table.txt"));
}

TEST_F(Installed, TheInstalledProgramFindsItsDataFromAnywhere) {
  fixtures::TTempDir elsewhere;
  std::string example = elsewhere.File("example.pch2");
  fixtures::WriteFile(example, fixtures::ExamplePatchFile());
  auto dump = RunCommand(Path("bin/patchscope").string(), {"dump", example}, 60);
  EXPECT_EQ(dump.Status, 0) << dump.Err;
  EXPECT_EQ(dump.Out.rfind("Patch\n[\n  PatchName = " + example + "\n", 0), 0u) << dump.Out.substr(0, 200);
  auto version = RunCommand(Path("bin/patchscope").string(), {"--version"}, 60);
  EXPECT_NE(version.Out.find("knowledge: " + Path("share/patchscope/info").string() + "\n"), std::string::npos)
      << version.Out;
  // The HTML reference from the installed templates.
  auto html = RunCommand(Path("bin/patchscope").string(), {"html", "-o", elsewhere.File("out.html")}, 60);
  EXPECT_EQ(html.Status, 0) << html.Err;
}

// The width and height a PNG file's header gives; 0 by 0 when it is none.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& file) {
  std::string bytes = ReadText(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto at = [&](size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
  };
  return {at(16), at(20)};
}

// As a user runs the programs installed in /usr: in a folder of their own, with a home and a
// configuration folder; the programs find their data in the prefix and write nothing there.
class InstalledForAUser : public Installed {
protected:
  void SetUp() override {
    Installed::SetUp();
    fs::create_directories(Work.Path() / "home");
    Before = fixtures::FolderDigest(Prefix->Path());
  }
  fixtures::TProgramRun Run(const std::string& program, const std::vector<std::string>& arguments,
                            std::vector<std::string> environment = {}) {
    fixtures::TRunOptions options;
    options.TimeLimitSeconds = 60;
    options.WorkingDirectory = (Work.Path() / "home").string();
    options.Environment = {"HOME=" + options.WorkingDirectory, "XDG_CONFIG_HOME=" + Config()};
    options.Environment.insert(options.Environment.end(), environment.begin(), environment.end());
    return RunCommand(Path("bin/" + program).string(), arguments, options);
  }
  std::string Config() const { return (Work.Path() / "config").string(); }
  fs::path Home(const std::string& name) const { return Work.Path() / "home" / name; }

  fixtures::TTempDir Work;
  fixtures::TFolderDigest Before;
};

TEST_F(InstalledForAUser, TheReferenceAndTheExportGoIntoTheCurrentFolder) {
  auto html = Run("patchscope", {"html"});
  EXPECT_EQ(html.Status, 0) << html.Err;
  EXPECT_NE(html.Err.find("\npatchscope: wrote module_table.html\n"), std::string::npos) << html.Err;
  EXPECT_EQ(ReadText(Home("module_table.html")).rfind("<!DOCTYPE html>", 0), 0u);

  // The knowledge is read from the data folder and written back, in its canonical layout, here.
  auto exported = Run("patchscope", {"export-knowledge"});
  EXPECT_EQ(exported.Status, 0) << exported.Err;
  EXPECT_EQ(ReadText(Home("module_table.txt")), ReadText("info/module_table.txt"));
  EXPECT_EQ(fixtures::FolderDigest(Prefix->Path()), Before);
}

TEST_F(InstalledForAUser, TheWindowKeepsItsSettingsInTheUsersConfigurationAndHelpsWithoutADisplay) {
  if (!fs::exists(Path("bin/patchscope-gui"))) GTEST_SKIP() << "the window is not built";
  // No display at all: the help and the version need none.
  const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::string settings = Config() + "/patchscope/patchscope-gui.INI";
  auto help = Run("patchscope-gui", {"--help"}, noDisplay);
  EXPECT_EQ(help.Status, 0) << help.Err;
  EXPECT_NE(help.Out.find("--ignore-crc"), std::string::npos) << help.Out;
  EXPECT_NE(help.Out.find("\nSettings file: " + settings + "\n"), std::string::npos) << help.Out;
  auto version = Run("patchscope-gui", {"--version"}, noDisplay);
  EXPECT_EQ(version.Status, 0) << version.Err;
  EXPECT_EQ(version.Out, "patchscope-gui " PATCHSCOPE_VERSION "\n");

  // The window opens at the size its settings there give.
  fs::create_directories(fs::path(settings).parent_path());
  std::ofstream(settings) << "[defaults]\nLeft=0\nTop=0\nWidth=700\nHeight=500\n";
  std::string example = Home("example.pch2").string();
  fixtures::WriteFile(example, fixtures::ExamplePatchFile());
  auto shot = Run("patchscope-gui", {"--screenshot", Home("shot.png").string(), example}, {"QT_QPA_PLATFORM=offscreen"});
  EXPECT_EQ(shot.Status, 0) << shot.Err;
  EXPECT_EQ(PngSize(Home("shot.png")), std::make_pair(700u, 500u));
  EXPECT_EQ(fixtures::FolderDigest(Prefix->Path()), Before);
}

TEST(DesktopFiles, TheEntryAndTheFileTypesAreValid) {
  std::string validate = Tool("desktop-file-validate");
  if (validate.empty()) GTEST_SKIP() << "desktop-file-validate is not installed";
  auto entry = RunCommand(validate, {"packaging/patchscope.desktop"}, 60);
  EXPECT_EQ(entry.Status, 0) << entry.Out << entry.Err;
  EXPECT_EQ(entry.Out + entry.Err, "");

  std::string xmllint = Tool("xmllint");
  if (xmllint.empty()) GTEST_SKIP() << "xmllint is not installed";
  auto mime = RunCommand(xmllint, {"--noout", "packaging/patchscope.xml"}, 60);
  EXPECT_EQ(mime.Status, 0) << mime.Err;

  // The database the desktop builds from it names both types by extension and by content.
  std::string update = Tool("update-mime-database");
  if (update.empty()) GTEST_SKIP() << "update-mime-database is not installed";
  fixtures::TTempDir database;
  fs::create_directories(database.Path() / "packages");
  fs::copy_file("packaging/patchscope.xml", database.Path() / "packages" / "patchscope.xml");
  auto built = RunCommand(update, {database.Path().string()}, 60);
  ASSERT_EQ(built.Status, 0) << built.Err;
  std::string globs = ReadText(database.Path() / "globs2");
  EXPECT_NE(globs.find(":application/x-patchscope-patch:*.pch2"), std::string::npos) << globs;
  EXPECT_NE(globs.find(":application/x-patchscope-performance:*.prf2"), std::string::npos) << globs;
  std::string magic = ReadText(database.Path() / "magic");
  EXPECT_NE(magic.find("Type=Performance"), std::string::npos);
}

// The completion as bash runs it, with the bash-completion library it builds on.
TEST(Completion, CommandsOptionsValuesAndPatchFiles) {
  const char* library = "/usr/share/bash-completion/bash_completion";
  if (!fs::exists(library) || Tool("bash").empty()) GTEST_SKIP() << "bash-completion is not installed";
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "sub");
  for (const char* name : {"a.pch2", "B.PRF2", "notes.txt"}) fixtures::WriteFile(dir.File(name), {0});
  struct Row {
    std::string Line;
    std::string Expected;
  } rows[] = {
      {"patchscope dum", "dump"},
      {"patchscope --info-dir info st", "stats"},
      {"patchscope dump --sl", "--slots"},
      {"patchscope stats --format ", "json text"},
      {"patchscope sheet --format ", "html svg"},
      {"patchscope sh", "sheet"},
      {"patchscope d", "diff dump duplicates"},
      {"patchscope find --mono-poly ", "legato mono poly"},
      {"patchscope find --mo", "--module --module-count --mono-poly --morphed"},
      {"patchscope find --ar", "--arpeggiator"},
      {"patchscope diff --a", "--all"},
      {"patchscope html --t", "--templates-dir"},
      {"patchscope dump " + dir.Path().string() + "/", "B.PRF2 a.pch2 sub"},
      {"patchscope dump --jo", "--jobs"},
      {"patchscope stats --j", "--jobs"},
      {"patchscope sheet -o out --j", "--jobs"},
      {"patchscope sheet -j ", std::to_string(AvailableCores())},
      {"patchscope stats --jobs 4 " + dir.Path().string() + "/", "B.PRF2 a.pch2 sub"},
      {"patchscope-gui --sc", "--screenshot"},
      {"patchscope find --category U", "User\\ 1 User\\ 2"},
      {"patchscope find --category A", "Acoustic Audio\\ In"},
      {"patchscope find --category N", "No\\ Cat"},
      {"patchscope-gui --ig", "--ignore-crc"},
  };
  for (const Row& row : rows) {
    std::string script = std::string("source ") + library + "; source packaging/patchscope.bash; COMP_LINE='" +
                         row.Line + "'; COMP_POINT=${#COMP_LINE}; read -ra COMP_WORDS <<< \"$COMP_LINE\"; " +
                         "[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); " +
                         "case ${COMP_WORDS[0]} in patchscope) _patchscope ;; *) _patchscope_gui ;; esac; " +
                         "for w in \"${COMPREPLY[@]}\"; do echo \"${w##*/}\"; done | sort | tr '\\n' ' '";
    auto run = RunCommand(Tool("bash"), {"-c", script}, 60);
    EXPECT_EQ(run.Out, row.Expected + " ") << row.Line << "\n" << run.Err;
  }
}

}  // namespace
}  // namespace ps
