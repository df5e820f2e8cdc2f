/*
 * Saves files through SaveTextToFile and TReplacingFile and looks at what is left on disk: the
 * content, the mode and the names in the folder. A temporary file left behind would show as an
 * extra name. The failing cases check that EInOutError carries the path asked for and the system's
 * reason.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "common/Errors.h"
#include "common/TextFile.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Hidden files are listed too, and the set makes the order of the folder's entries irrelevant.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

fs::perms Permissions(const std::string& file) { return fs::status(file).permissions() & fs::perms::all; }

// Flushed at once or left to the file system's sync, a file is the same.
TEST(ReplacingFile, ANewFileAppearsWholeWithTheModeOfNewFiles) {
  for (TFlush flush : {TFlush::Now, TFlush::Later}) {
    fixtures::TTempDir dir;
    // The mask belongs to the whole process, so it is set for this one save and put back at once.
    // With 022 the usual 0666 of a new file becomes 0644.
    mode_t mask = ::umask(022);
    SaveTextToFile(dir.File("page.html"), "new", flush);
    ::umask(mask);
    EXPECT_EQ(ReadTextFile(dir.File("page.html")), "new");
    EXPECT_EQ(Permissions(dir.File("page.html")), fs::perms(0644));
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"page.html"});
    SyncFileSystem(dir.Path().string());
  }
}

TEST(ReplacingFile, AFileReplacedKeepsItsModeAndNothingIsLeftBeside) {
  for (TFlush flush : {TFlush::Now, TFlush::Later}) {
    fixtures::TTempDir dir;
    SaveTextToFile(dir.File("page.html"), "old");
    // With a common mask a new file would not get 0600, so finding it again after the save means
    // that it was taken from the old file.
    fs::permissions(dir.File("page.html"), fs::perms(0600));
    SaveTextToFile(dir.File("page.html"), "new and longer", flush);
    EXPECT_EQ(ReadTextFile(dir.File("page.html")), "new and longer");
    EXPECT_EQ(Permissions(dir.File("page.html")), fs::perms(0600));
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"page.html"});
  }
}

TEST(SyncFileSystem, AFolderThatCannotBeSyncedIsNamed) {
  fixtures::TTempDir dir;
  try {
    // ADD_FAILURE throws nothing by default, so a call that returns is reported and is not caught
    // below as the expected error.
    SyncFileSystem(dir.File("missing"));
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.FileName, dir.File("missing"));
    EXPECT_EQ(error.Reason, "No such file or directory");
  }
}

// A write given up before its commit leaves the old file, or none, and no temporary one.
TEST(ReplacingFile, AWriteNotCommittedChangesNothing) {
  fixtures::TTempDir dir;
  // The case without a file has to come first, as the second round creates it.
  for (bool existed : {false, true}) {
    if (existed) SaveTextToFile(dir.File("page.html"), "old");
    {
      // The inner block ends the object's life without a commit, so its destructor has run before
      // the folder is looked at.
      TReplacingFile file(dir.File("page.html"));
      file.Write("half a page");
    }
    EXPECT_EQ(fs::exists(dir.File("page.html")), existed);
    if (existed) {
      EXPECT_EQ(ReadTextFile(dir.File("page.html")), "old");
    }
    EXPECT_EQ(Names(dir.Path()).size(), existed ? 1u : 0u);
  }
}

// Writers that race for one name: each commit puts a whole file in place, the last one stays.
TEST(ReplacingFile, WritersOfOneNameEachPutAWholeFileInPlace) {
  fixtures::TTempDir dir;
  const std::string name = dir.File("page.html");
  std::vector<std::thread> writers;
  // Each thread writes only its own slot and the slots are read after the joins, so no lock is
  // needed.
  std::vector<std::optional<std::string>> errors(8);
  for (size_t i = 0; i < errors.size(); ++i)
    writers.emplace_back([&, i] {
      // An exception that leaves a thread's function ends the program, so the error is stored and
      // reported by the main thread.
      try {
        for (int round = 0; round < 50; ++round) SaveTextToFile(name, std::string(1000, static_cast<char>('a' + i)));
      } catch (const EInOutError& error) {
        errors[i] = error.Reason;
      }
    });
  for (std::thread& writer : writers) writer.join();
  for (const auto& error : errors) EXPECT_FALSE(error) << *error;
  std::string text = ReadTextFile(name);
  ASSERT_EQ(text.size(), 1000u);
  // Each writer uses one letter only, so a file mixed from two of them would differ from its first
  // letter somewhere. The size is asserted before, as text[0] needs a text that is not empty.
  EXPECT_EQ(text, std::string(1000, text[0]));
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"page.html"});
}

TEST(ReplacingFile, AMissingFolderIsNamed) {
  fixtures::TTempDir dir;
  try {
    SaveTextToFile(dir.File("missing/page.html"), "new");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    // The error names the file the caller asked for, not a temporary one.
    EXPECT_EQ(error.FileName, dir.File("missing/page.html"));
    EXPECT_EQ(error.Reason, "No such file or directory");
  }
}

}  // namespace
}  // namespace ps
