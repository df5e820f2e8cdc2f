// The window's settings: section "defaults" of the settings file.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <filesystem>

#include "common/IniFile.h"
#include "window/FormMain.h"
#include "window/LibraryView.h"

namespace ps {
namespace {

const char* const Section = "defaults";
// The library view's folder and the HTML reference's, each in a section of its own beside "defaults".
const char* const LibrarySection = "library";
const char* const HtmlSection = "html";
// Far beyond any screen, yet small enough that the toolkit's geometry arithmetic cannot overflow.
const int FarthestPosition = 1000000;

}  // namespace

void TFormMain::LoadSettings() {
  int left, top, width, height;
  {
    TIniFile ini(FSettingsFileName);
    SetPatchName(ini.ReadString(Section, "PatchName", PatchName()));
    SetFontSize(ini.ReadInteger(Section, "FontSize", FFontSize));
    left = ini.ReadInteger(Section, "Left", pos().x());
    top = ini.ReadInteger(Section, "Top", pos().y());
    width = ini.ReadInteger(Section, "Width", this->width());
    height = ini.ReadInteger(Section, "Height", this->height());
    SetDumpBinary(ini.ReadBool(Section, "DumpBinary", DumpBinary()));
    SetDumpKnowledge(ini.ReadBool(Section, "DumpKnowledge", DumpKnowledge()));
    FHtmlFolder = ini.ReadString(HtmlSection, "Folder", FHtmlFolder);
    std::string folder = ini.ReadString(LibrarySection, "Folder", "");
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) Library().OpenFolder(folder);
  }
  // A window beyond the right or bottom edge stays there; the screen's size bounds the size, and
  // the layout's minimum is kept.
  left = std::clamp(left, 0, FarthestPosition);
  top = std::clamp(top, 0, FarthestPosition);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    width = std::min(width, screen->size().width());
    height = std::min(height, screen->size().height());
  }
  width = std::max(width, minimumWidth());
  height = std::max(height, minimumHeight());
  SetBounds(left, top, width, height);
}

void TFormMain::SaveSettings() {
  // The user's configuration folder may not be there yet.
  std::filesystem::path folder = std::filesystem::path(FSettingsFileName).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  TIniFile ini(FSettingsFileName);
  ini.EraseSection(Section);
  ini.WriteString(Section, "PatchName", PatchName());
  ini.WriteInteger(Section, "FontSize", FFontSize);
  ini.WriteInteger(Section, "Left", pos().x());
  ini.WriteInteger(Section, "Top", pos().y());
  ini.WriteInteger(Section, "Width", width());
  ini.WriteInteger(Section, "Height", height());
  ini.WriteBool(Section, "DumpBinary", DumpBinary());
  ini.WriteBool(Section, "DumpKnowledge", DumpKnowledge());
  if (!Library().Folder().empty()) {
    ini.EraseSection(LibrarySection);
    ini.WriteString(LibrarySection, "Folder", Library().Folder());
  }
  if (!FHtmlFolder.empty()) {
    ini.EraseSection(HtmlSection);
    ini.WriteString(HtmlSection, "Folder", FHtmlFolder);
  }
  ini.UpdateFile();
}

}  // namespace ps
