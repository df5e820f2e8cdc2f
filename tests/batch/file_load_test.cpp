#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "format/PatchFileLoad.h"
#include "support/FixtureWriter.h"
#include "support/PatchRecords.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::Bytes;

struct TLoadCase {
  const char* What;
  size_t Size;
  TLoadFailure Failure;
  const char* Reason;
};

// The size limit is checked on what the read gives, so the bytes at and around it decide.
TEST(PatchFileLoad, RefusesFilesFromTheSizeLimitOn) {
  fixtures::TTempDir dir;
  const TLoadCase cases[] = {
      {"at the limit", 102400, TLoadFailure::TooLarge, "file of 102400 bytes is too large (the limit is 102399 bytes)"},
      {"far beyond", 250000, TLoadFailure::TooLarge, "file of 250000 bytes is too large (the limit is 102399 bytes)"},
      {"just below", 102399, TLoadFailure::None, ""},
  };
  for (const TLoadCase& test : cases) {
    std::string path = dir.File("big.pch2");
    fixtures::WriteFile(path, Bytes(test.Size, 0x20));
    TPatch patch;
    TPatchFileLoader loader;
    TLoadResult result = loader.Load(patch, path);
    EXPECT_EQ(result.Failure, test.Failure) << test.What;
    EXPECT_EQ(result.Reason, test.Reason) << test.What;
  }
}

TEST(PatchFileLoad, NamesWhatIsNoRegularFile) {
  fixtures::TTempDir dir;
  for (const std::string& path : {dir.Path().string(), std::string("/dev/null"), std::string("/dev/zero")}) {
    TPatch patch;
    TPatchFileLoader loader;
    TLoadResult result = loader.Load(patch, path);
    EXPECT_EQ(result.Failure, TLoadFailure::Unreadable) << path;
    EXPECT_EQ(result.Reason, "not a regular file") << path;
  }
  TPatch patch;
  TPatchFileLoader loader;
  EXPECT_EQ(loader.Load(patch, dir.File("missing.pch2")).Reason, "No such file or directory");
}

// One loader for a whole batch: each file's bytes are exactly its own, a short one after a long
// one included, whether it is opened by its path or by its name within its folder.
TEST(PatchFileLoad, EachFileGivesExactlyItsOwnBytes) {
  fixtures::TTempDir dir;
  Bytes example = fixtures::ExamplePatchFile();
  Bytes shorter(example.begin(), example.begin() + 40);
  fixtures::WriteFile(dir.File("long.pch2"), example);
  fixtures::WriteFile(dir.File("short.pch2"), shorter);
  int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  TPatchFileLoader loader;
  TPatch patch;
  EXPECT_TRUE(loader.Load(patch, dir.File("long.pch2")).Ok());
  EXPECT_EQ(Bytes(loader.Bytes().begin(), loader.Bytes().end()), example);
  loader.Load(patch, dir.File("short.pch2"), folder, "short.pch2");
  EXPECT_EQ(Bytes(loader.Bytes().begin(), loader.Bytes().end()), shorter);
  EXPECT_TRUE(loader.Load(patch, dir.File("long.pch2"), folder, "long.pch2").Ok());
  EXPECT_EQ(patch.PatchName, dir.File("long.pch2"));
  EXPECT_EQ(Bytes(loader.Bytes().begin(), loader.Bytes().end()), example);
  ::close(folder);
}

}  // namespace
}  // namespace ps
