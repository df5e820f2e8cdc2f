/*
 * Builds small folder trees and has ForEachBatchFile walk them, collecting what the visitor is
 * handed. Paths are taken in the order given, and a folder is replaced by the patch files found
 * below it. What cannot be read is handed over too, with Error set, so one bad entry does not end
 * the walk. The visitor's result decides whether it goes on. The last test covers the two
 * functions that judge a file by its name.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "format/BatchFiles.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Turns each visit into one line, so that order, kind and error are compared together, as in
// "lib/closed (folder) ! Permission denied". The folder mark appears only along with an error.
// Paths are shortened by their text alone, so links keep their own names and missing files work
// too.
std::vector<std::string> Visit(const std::vector<std::string>& paths, const fs::path& root) {
  std::vector<std::string> seen;
  ForEachBatchFile(paths, [&](const TBatchFile& file) {
    std::string path = fs::path(file.Path).lexically_relative(root).string();
    std::string kind = file.IsFolder ? " (folder)" : "";
    seen.push_back(file.Error.empty() ? path : path + kind + " ! " + file.Error);
    return true;
  });
  return seen;
}

TEST(BatchFiles, FoldersAreSearchedInSortedOrderForPatchFilesOnly) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "sub" / "deeper");
  // In byte order capitals come before small letters, so Z.prf2 is first, and '-' comes before
  // '.', so a-b.pch2 precedes a.PCH2. The ending counts in either case but must be the last one:
  // c.pch2.bak is left out.
  for (const char* name : {"b.pch2", "a.PCH2", "a-b.pch2", "Z.prf2", "notes.txt", "c.pch2.bak", "sub/c.prf2",
                           "sub/deeper/d.pch2", "sub/a.pch2", "subway.pch2"})
    fixtures::WriteFile(dir.File(name), {0});
  // A folder named like a patch file is searched, not read.
  fs::create_directories(dir.Path() / "folder.pch2");
  fixtures::WriteFile(dir.File("folder.pch2/inner.pch2"), {0});

  // Byte order of the names in each folder, subfolders where their names sort.
  EXPECT_EQ(Visit({dir.Path().string()}, dir.Path()),
            (std::vector<std::string>{"Z.prf2", "a-b.pch2", "a.PCH2", "b.pch2", "folder.pch2/inner.pch2",
                                      "sub/a.pch2", "sub/c.prf2", "sub/deeper/d.pch2", "subway.pch2"}));
}

// A file found by the search is opened by its name within its open folder: that must be the file
// its path names, at every depth.
TEST(BatchFiles, FoundFilesOpenWithinTheirFolder) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "sub" / "deeper");
  std::vector<std::string> names = {"a.pch2", "sub/a.pch2", "sub/b.prf2", "sub/deeper/a.pch2", "z.pch2"};
  // Each file holds its own number as its only byte. The name a.pch2 occurs at three depths, so
  // only the content tells which of them was opened.
  for (size_t i = 0; i < names.size(); ++i) fixtures::WriteFile(dir.File(names[i]), {static_cast<uint8_t>(i + 1)});
  std::vector<std::string> opened;
  ForEachBatchFile({dir.Path().string()}, [&](const TBatchFile& file) {
    EXPECT_GE(file.Folder, 0) << file.Path;
    // The name is looked up in the open folder, not in the current directory. A Folder left at the
    // wrong depth would open another a.pch2 or none.
    int fd = ::openat(file.Folder, file.NameInFolder(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << file.Path;
    if (fd < 0) return false;
    uint8_t byte = 0;
    EXPECT_EQ(::read(fd, &byte, 1), 1);
    ::close(fd);
    opened.push_back(fs::path(file.Path).lexically_relative(dir.Path()).string() + " " + std::to_string(byte));
    return true;
  });
  EXPECT_EQ(opened, (std::vector<std::string>{"a.pch2 1", "sub/a.pch2 2", "sub/b.prf2 3", "sub/deeper/a.pch2 4",
                                              "z.pch2 5"}));
}

// The test of the name applies only to files found in a folder, so notes.txt is visited when named
// itself. A missing path is visited with its error, and a file reached twice is visited twice.
TEST(BatchFiles, PathsKeepTheirOrderAndFilesAreTakenWhateverTheirName) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib");
  fixtures::WriteFile(dir.File("lib/x.pch2"), {0});
  fixtures::WriteFile(dir.File("notes.txt"), {0});
  std::vector<std::string> seen =
      Visit({dir.File("notes.txt"), dir.File("missing.pch2"), dir.File("lib"), dir.File("lib/x.pch2")}, dir.Path());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "notes.txt");
  EXPECT_EQ(seen[1], "missing.pch2 ! No such file or directory");
  EXPECT_EQ(seen[2], "lib/x.pch2");
  EXPECT_EQ(seen[3], "lib/x.pch2");
}

TEST(BatchFiles, LinksToFilesAreFollowedLinksToFoldersAreNot) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib");
  fixtures::WriteFile(dir.File("lib/real.pch2"), {0});
  fs::create_symlink(dir.Path() / "lib" / "real.pch2", dir.Path() / "lib" / "link.pch2");
  // A link back up would make the search go round for ever.
  fs::create_directory_symlink(dir.Path(), dir.Path() / "lib" / "loop");
  // The linked file comes under both of its names. The link to a folder is passed over without an
  // error, as it is not named like a patch file.
  EXPECT_EQ(Visit({dir.File("lib")}, dir.Path()), (std::vector<std::string>{"lib/link.pch2", "lib/real.pch2"}));
  // Named on the command line, a link to a folder is searched.
  EXPECT_EQ(Visit({dir.File("lib/loop")}, dir.Path()).size(), 2u);
}

// Entries named like patch files that cannot be read are files of the batch all the same, with
// the reason; an unreadable subfolder is named as a folder and the search goes on.
TEST(BatchFiles, BrokenEntriesAreVisitedWithTheirError) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib" / "closed");
  fixtures::WriteFile(dir.File("lib/good.pch2"), {0});
  fs::create_symlink(dir.Path() / "lib" / "gone.pch2", dir.Path() / "lib" / "dangling.pch2");
  // A link to itself can never be resolved, which the system reports as too many levels.
  fs::create_symlink(dir.Path() / "lib" / "loop.pch2", dir.Path() / "lib" / "loop.pch2");
  // Links to folders are not searched, but this one is named like a patch file, so it is reported
  // instead of being passed over.
  fs::create_directory_symlink(dir.Path() / "lib" / "closed", dir.Path() / "lib" / "folder.pch2");
  // Opening a pipe for reading normally waits for a writer, so a search that simply opened it
  // would hang here.
  ASSERT_EQ(::mkfifo(dir.File("lib/pipe.prf2").c_str(), 0600), 0);
  ::mkfifo(dir.File("lib/pipe.txt").c_str(), 0600);  // not named like a patch file: left out
  fs::permissions(dir.Path() / "lib" / "closed", fs::perms::none);
  bool root = ::geteuid() == 0;  // root reads any folder

  std::vector<std::string> expected = {"lib/closed (folder) ! Permission denied",
                                       "lib/dangling.pch2 ! dangling symbolic link",
                                       "lib/folder.pch2 ! symbolic link to a folder",
                                       "lib/good.pch2",
                                       "lib/loop.pch2 ! Too many levels of symbolic links",
                                       "lib/pipe.prf2 ! not a regular file"};
  // For root the closed folder is readable and empty, so it gives no line at all. Its entry sorts
  // first, which is why the first one is erased.
  if (root) expected.erase(expected.begin());
  EXPECT_EQ(Visit({dir.File("lib")}, dir.Path()), expected);
  // Without its rights back the folder could not be opened when the temporary tree is removed.
  fs::permissions(dir.Path() / "lib" / "closed", fs::perms::owner_all);
}

TEST(BatchFiles, TheVisitStopsTheSearch) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib" / "sub");
  for (const char* name : {"lib/a.pch2", "lib/sub/b.pch2", "lib/sub/c.pch2", "lib/z.pch2"})
    fixtures::WriteFile(dir.File(name), {0});
  std::vector<std::string> seen;
  ForEachBatchFile({dir.File("lib"), dir.File("lib/a.pch2")}, [&](const TBatchFile& file) {
    seen.push_back(fs::path(file.Path).filename().string());
    // The second visit returns false. After it come neither c.pch2 from the same folder, nor
    // z.pch2 from the folder above, nor the second path.
    return seen.size() < 2;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a.pch2", "b.pch2"}));
}

TEST(BatchFiles, PathsWithinTheLibraryStartBelowTheFolderNamed) {
  fixtures::TTempDir dir;
  fs::create_directories(dir.Path() / "lib" / "sub");
  fixtures::WriteFile(dir.File("lib/sub/a.pch2"), {0});
  fixtures::WriteFile(dir.File("lone.pch2"), {0});
  std::vector<std::string> seen;
  // Slashes at the end of the folder named do not count, so both spellings give "sub/a.pch2". A
  // file named itself gives just its file name, and "-" comes back unchanged.
  ForEachBatchFile({dir.File("lib"), dir.File("lib") + "//", dir.File("lone.pch2"), "-"}, [&](const TBatchFile& file) {
    seen.push_back(std::string(file.PathInLibrary()));
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"sub/a.pch2", "sub/a.pch2", "lone.pch2", "-"}));
}

// Performance files are patch files too, so ".PRF2" answers yes to both. A name that is nothing
// but ".pch2" counts, although std::filesystem sees no extension in it.
TEST(BatchFiles, PatchFileNames) {
  for (const auto& [name, patch, performance] : std::vector<std::tuple<std::string, bool, bool>>{
           {"a.pch2", true, false}, {"A.PRF2", true, true}, {"x.Prf2", true, true}, {".pch2", true, false},
           {"a.pch", false, false}, {"a.pch2x", false, false}, {"pch2", false, false}, {"a.prf2.txt", false, false}}) {
    EXPECT_EQ(IsPatchFileName(name), patch) << name;
    EXPECT_EQ(IsPerformanceFileName(name), performance) << name;
  }
}

}  // namespace
}  // namespace ps
