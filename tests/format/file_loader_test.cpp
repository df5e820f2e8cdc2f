/*
 * Writes files into a temporary folder, reads them with a TFileLoader and checks both the status
 * and the exact reason text. The loader holds the bytes of the file it read last, so one loader
 * can serve many files in turn. TPatch::LoadFromFile runs on top of it and adds the CRC check,
 * which the loader's own Read does not make.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "format/FileLoader.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::Bytes;

struct TLoadCase {
  const char* What;
  size_t Size;
  TLoadStatus Status;
  const char* Reason;
};

TEST(FileLoader, RefusesFilesFromTheSizeLimitOn) {
  fixtures::TTempDir dir;
  // The limit itself is already refused: 102400 bytes is too large and 102399 is the largest size
  // that loads.
  const TLoadCase cases[] = {
      {"at the limit", 102400, TLoadStatus::TooLarge, "file of 102400 bytes is too large (the limit is 102399 bytes)"},
      {"far beyond", 250000, TLoadStatus::TooLarge, "file of 250000 bytes is too large (the limit is 102399 bytes)"},
      {"just below", 102399, TLoadStatus::Loaded, ""},
  };
  for (const TLoadCase& test : cases) {
    std::string path = dir.File("big.pch2");
    // A file of nothing but 0x20 bytes is enough, since Read judges the size and not the contents.
    fixtures::WriteFile(path, Bytes(test.Size, 0x20));
    TFileLoader loader;
    std::string reason;
    EXPECT_EQ(loader.Read({path}, reason), test.Status) << test.What;
    EXPECT_EQ(reason, test.Reason) << test.What;
  }
}

// A folder, a device and a pipe are refused without reading, and without waiting for a writer.
TEST(FileLoader, NamesWhatIsNoRegularFile) {
  fixtures::TTempDir dir;
  std::string fifo = dir.File("fifo.pch2");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir.Path().string(), std::string("/dev/null"), std::string("/dev/zero"), fifo}) {
    TFileLoader loader;
    std::string reason;
    EXPECT_EQ(loader.Read({path}, reason), TLoadStatus::NotRegularFile) << path;
    EXPECT_EQ(reason, "not a regular file") << path;
  }
  TFileLoader loader;
  std::string reason;
  EXPECT_EQ(loader.Read({dir.File("missing.pch2")}, reason), TLoadStatus::Missing);
  EXPECT_EQ(reason, "No such file or directory");
}

// One loader for a whole batch: each file's bytes are exactly its own, a short one after a long
// one included, whether it is opened by its path or by its name within its folder.
TEST(FileLoader, EachFileGivesExactlyItsOwnBytes) {
  fixtures::TTempDir dir;
  Bytes example = fixtures::ExamplePatchFile();
  // The 40 bytes are a prefix of the long file, so bytes left over from the longer read would show
  // up as a wrong length.
  Bytes shorter(example.begin(), example.begin() + 40);
  fixtures::WriteFile(dir.File("long.pch2"), example);
  fixtures::WriteFile(dir.File("short.pch2"), shorter);
  int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  TFileLoader loader;
  std::string reason;
  auto bytes = [&] { return Bytes(loader.Bytes().begin(), loader.Bytes().end()); };
  std::string longPath = dir.File("long.pch2"), shortPath = dir.File("short.pch2");
  EXPECT_EQ(loader.Read({longPath}, reason), TLoadStatus::Loaded);
  EXPECT_EQ(bytes(), example);
  // The folder descriptor and the name within it locate the file here; the full path goes along
  // and is what PatchName reports below.
  EXPECT_EQ(loader.Read({shortPath, folder, "short.pch2"}, reason), TLoadStatus::Loaded);
  EXPECT_EQ(bytes(), shorter);
  TPatch patch;
  EXPECT_EQ(patch.LoadFromFile(loader, {longPath, folder, "long.pch2"}, reason), TLoadStatus::Loaded);
  EXPECT_EQ(patch.PatchName, longPath);
  EXPECT_EQ(bytes(), example);
  ::close(folder);
}

TEST(FileLoader, AWrongCrcNamesTheCrcFound) {
  fixtures::TTempDir dir;
  Bytes file = fixtures::ExamplePatchFile();
  // The CRC over a body that includes its stored CRC is 0. Flipping the lowest bit of the last
  // byte leaves just that bit's own contribution, which after eight shifts is the CRC polynomial,
  // 0x1021.
  file.back() ^= 0x01;
  std::string path = dir.File("bad.pch2");
  fixtures::WriteFile(path, file);
  TFileLoader loader;
  TPatch patch;
  std::string reason;
  EXPECT_EQ(patch.LoadFromFile(loader, {path}, reason), TLoadStatus::BadCrc);
  EXPECT_EQ(reason, "CRC-16 of the body is 0x1021, not 0");
}

}  // namespace
}  // namespace ps
