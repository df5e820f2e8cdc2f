/*
 * Puts text into a TIniFile and checks what the typed readers and GetText give back, mostly in
 * memory. The tests that reach the disk write with UpdateFile and read through the constructor.
 * Each test has a temporary folder of its own, in which the settings file does not exist until the
 * test makes it.
 */
#include "common/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/Errors.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public ::testing::Test {
protected:
  // One test takes away the right to write to the folder. It has to be back before the fixture's
  // members are destroyed, or the entries in the folder could not be removed.
  void TearDown() override { fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add); }

  TIniFile FromText(const std::string& text) {
    TIniFile ini(FileName);
    ini.SetText(text);
    return ini;
  }

  // Reads the bytes past TIniFile and in binary, so that a wrong line end on disk shows.
  std::string ReadBack() const {
    std::ifstream in(FileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fixtures::TTempDir TempDir;
  // Members are initialised in the order they are declared: TempDir has to stay above Folder and
  // FileName, which are made from it.
  const fs::path& Folder = TempDir.Path();
  std::string FileName = TempDir.File("Settings.INI");
};

const char* const Sample =
    "; kept comment\n"
    "[Other]\n"
    "Left = 12 \r\n"
    "Name=first\n"
    "name=second\n"
    "flag\n"
    "\n"
    "[Defaults]\n"
    "FontSize=+9\n"
    "Width=wide\n"
    "Height=99999999999\n"
    "Empty=\n"
    "DumpBinary=2\n"
    "DumpKnowledge=0\n"
    "Yes=true\n"
    "  [ spaced ]  \n"
    "Key=a = b\n";

TEST_F(IniFileTest, ReadsValuesByCaseInsensitiveNamesWithDefaults) {
  TIniFile ini = FromText(Sample);
  struct Row {
    const char* Section;
    const char* Key;
    std::string Expected;
  };
  // A name that occurs twice gives its first value, and a value starts after the first equals
  // sign, so "Key=a = b" reads as "a = b". "Empty=" is found and gives an empty string, while
  // "flag", having no equals sign, counts as missing. Height stands under Defaults only, so asking
  // Other for it gives the default.
  const Row strings[] = {
      {"other", "LEFT", "12"},      {"Other", "Name", "first"},  {"defaults", "empty", ""},
      {"spaced", "key", "a = b"},   {"Other", "flag", "<none>"}, {"Missing", "Name", "<none>"},
      {"Other", "Height", "<none>"}};
  for (const Row& row : strings)
    EXPECT_EQ(ini.ReadString(row.Section, row.Key, "<none>"), row.Expected) << row.Section << "/" << row.Key;

  // A sign is accepted, so "+9" is 9. Text, an empty value and 99999999999, which is beyond a
  // 32-bit int, all give the default.
  const struct {
    const char* Key;
    int Expected;
  } integers[] = {{"FontSize", 9}, {"Width", -1}, {"Height", -1}, {"Empty", -1}, {"Missing", -1}, {"DumpBinary", 2}};
  for (const auto& row : integers) EXPECT_EQ(ini.ReadInteger("defaults", row.Key, -1), row.Expected) << row.Key;
  EXPECT_EQ(ini.ReadInteger("other", "left", 0), 12);

  // A number other than 0 is true, as 2 shows. "true" is no number, so Yes follows whichever
  // default is passed.
  const struct {
    const char* Key;
    bool Default;
    bool Expected;
  } booleans[] = {{"DumpBinary", false, true}, {"DumpKnowledge", true, false}, {"Yes", true, true},
                  {"Yes", false, false},       {"Missing", true, true},        {"Empty", false, false}};
  for (const auto& row : booleans)
    EXPECT_EQ(ini.ReadBool("defaults", row.Key, row.Default), row.Expected) << row.Key << " " << row.Default;
}

TEST_F(IniFileTest, RewritingOneSectionKeepsEveryOtherLineInOrder) {
  TIniFile ini = FromText(Sample);
  // The whole section goes, up to the next title. The writes below then start a new one at the
  // end, after an empty line and spelled as the writer spells it.
  ini.EraseSection("DEFAULTS");
  EXPECT_FALSE(ini.SectionExists("defaults"));
  ini.WriteString("defaults", "PatchName", "a.pch2");
  ini.WriteInteger("defaults", "FontSize", -3);
  ini.WriteBool("defaults", "DumpBinary", true);
  ini.WriteBool("defaults", "DumpKnowledge", false);
  // Only the first of the two equal names is changed, and it keeps its spelling in the file:
  // "Name=changed".
  ini.WriteString("other", "NAME", "changed");
  EXPECT_EQ(ini.GetText(),
            "; kept comment\n"
            "[Other]\n"
            "Left = 12 \n"
            "Name=changed\n"
            "name=second\n"
            "flag\n"
            "\n"
            "  [ spaced ]  \n"
            "Key=a = b\n"
            "\n"
            "[defaults]\n"
            "PatchName=a.pch2\n"
            "FontSize=-3\n"
            "DumpBinary=1\n"
            "DumpKnowledge=0\n");
}

TEST_F(IniFileTest, EraseRemovesEverySectionOfThatName) {
  TIniFile ini = FromText("[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n");
  ini.EraseSection("a");
  EXPECT_EQ(ini.GetText(), "[b]\ny=2\n");
}

TEST_F(IniFileTest, ValueWithLineBreaksCannotAddLines) {
  TIniFile ini(FileName);
  // Each CR and each LF turns into one blank, so the "\r\n" leaves two. Left as they are, they
  // would make "[evil]" a section when the text is read again.
  ini.WriteString("defaults", "PatchName", "x\n[evil]\r\nLeft=1");
  TIniFile again = FromText(ini.GetText());
  EXPECT_FALSE(again.SectionExists("evil"));
  EXPECT_EQ(again.ReadString("defaults", "PatchName", ""), "x [evil]  Left=1");
}

TEST_F(IniFileTest, FileRoundTripAndMissingFile) {
  TIniFile missing(FileName);
  EXPECT_EQ(missing.GetText(), "");
  missing.WriteInteger("defaults", "Left", 4);
  missing.UpdateFile();
  EXPECT_EQ(ReadBack(), "[defaults]\nLeft=4\n");
  EXPECT_EQ(TIniFile(FileName).ReadInteger("Defaults", "left", 0), 4);
}

TEST_F(IniFileTest, UnreadableOrUnwritableFileRaisesAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TIniFile ini(FileName);
  ini.WriteInteger("defaults", "Left", 4);
  ini.UpdateFile();

  // With the folder closed to new entries the update fails although the file itself could still be
  // written. The 5 stays in memory and the disk keeps the 4.
  fs::permissions(Folder, fs::perms::owner_write, fs::perm_options::remove);
  ini.WriteInteger("defaults", "Left", 5);
  EXPECT_THROW(ini.UpdateFile(), EInOutError);
  EXPECT_EQ(ReadBack(), "[defaults]\nLeft=4\n");

  // A file that exists but cannot be read must raise: taken for a missing one, it would look like
  // empty settings.
  fs::permissions(FileName, fs::perms::none);
  EXPECT_THROW(TIniFile{FileName}, EFOpenError);
}

TEST_F(IniFileTest, DirectoryInPlaceOfTheFileRaises) {
  TIniFile ini(FileName);
  ini.WriteString("defaults", "PatchName", "x");
  // Made only after ini was constructed, since the constructor raises once a folder has the name.
  fs::create_directory(FileName);
  EXPECT_THROW(TIniFile{FileName}, EFOpenError);
  EXPECT_THROW(ini.UpdateFile(), EInOutError);
  EXPECT_TRUE(fs::is_directory(FileName));
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(IniFileTest, MalformedTextNeverBreaksReading) {
  // The text with NUL bytes is given its length, because a plain C string would end at the first
  // of them.
  const std::string texts[] = {"[", "]", "[]", "=", "==\n[=]\n=x", std::string("\0[a]\0=\0\n", 9), "[a\nb=1\n",
                               "\r\r\n\n", "[a]]\n=1\nk=\n"};
  for (const std::string& text : texts) {
    TIniFile ini = FromText(text);
    // The value does not matter here, only that the read returns. The write after it must survive
    // being put out and read again, whatever stands before it.
    ini.ReadInteger("a", "b", 0);
    ini.WriteString("a", "b", "c");
    EXPECT_EQ(FromText(ini.GetText()).ReadString("a", "b", ""), "c") << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace ps
