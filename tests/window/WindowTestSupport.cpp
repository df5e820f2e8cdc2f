/*
 * Gives each window test its own settings file and knowledge folder inside a temporary folder.
 * SetUp fixes the paths, the two opening methods pass them on to Open, and Form owns the window
 * until it is closed, replaced or torn down.
 */
#include "WindowTestSupport.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace ps::testing {

namespace fs = std::filesystem;

// Only the settings path is set here; the file itself is not created.
void WindowTest::SetUp() {
  fs::create_directories(Folder / "info");
  SettingsFileName = (Folder / "patchscope-gui.INI").string();
  EmptyInfoDirectory = (Folder / "info").string();
}

void WindowTest::TearDown() { Form.reset(); }

TFormMain& WindowTest::OpenWindow(const std::string& infoDirectory) {
  std::string info = infoDirectory.empty() ? EmptyInfoDirectory : infoDirectory;
  return Open({info, ProjectTemplatesDirectory(), info});
}

TFormMain& WindowTest::OpenInstalledWindow(const std::string& infoDirectory) {
  return Open({infoDirectory.empty() ? EmptyInfoDirectory : infoDirectory, ProjectTemplatesDirectory(), ""});
}

TFormMain& WindowTest::Open(const TCommandPaths& paths) {
  // The old window must go first: assignment alone would build the new one while the old still
  // lives on the same settings file.
  Form.reset();
  Form = std::make_unique<TFormMain>(paths, SettingsFileName);
  Form->show();
  return *Form;
}

// Overwriting lets a test call this again; a later call without the drawing files leaves earlier
// copies of them in place.
std::string WindowTest::CopyOfProjectKnowledge(bool withDrawing) const {
  fs::path knowledge = Folder / "knowledge";
  fs::create_directories(knowledge);
  std::vector<const char*> names = {"module_table.txt", "param_table.txt"};
  if (withDrawing) names.insert(names.end(), {"display_table.txt", "display_tables.txt", "panel_table.txt"});
  for (const char* name : names)
    fs::copy_file(fs::path(PATCHSCOPE_SOURCE_DIR) / "info" / name, knowledge / name, fs::copy_options::overwrite_existing);
  return knowledge.string();
}

void WindowTest::WriteSettings(const std::string& text) const {
  std::ofstream out(SettingsFileName, std::ios::binary);
  out << text;
}

// A missing file reads as an empty string, just as an empty one does.
std::string WindowTest::ReadSettings() const {
  std::ifstream in(SettingsFileName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProjectTemplatesDirectory() { return std::string(PATCHSCOPE_SOURCE_DIR) + "/templates"; }

}  // namespace ps::testing
