/*
 * Loads small patch files, built in memory or written to a temporary folder, and checks what the
 * patch object holds afterwards. A file is a header, a NUL and a body that begins with version and
 * patch type and ends with a CRC-16. The header is split before the body is judged, so its lines
 * are there even when the load fails. Version and patch type are set only once the body has
 * passed. The first tests compare the CRC routines with each other and with a known value.
 */
#include "format/AbstractPatch.h"

#include <gtest/gtest.h>

#include <random>

#include "common/Errors.h"
#include "format/Crc16.h"
#include "format/FileLoader.h"
#include "format/Patch.h"
#include "support/FixtureWriter.h"
#include "support/TempDir.h"

namespace ps {
namespace {

using fixtures::Bytes;

// Adds nothing to the base class, so these tests see its loading alone. TPatch is used where a
// load status or a dump is wanted.
class TContainer : public TAbstractPatch {
public:
  TContainer() : TAbstractPatch(nullptr) {}
};

bool Load(TAbstractPatch& patch, const Bytes& bytes) { return patch.LoadFromBytes(bytes); }

TEST(Crc16, MatchesTheXmodemCheckValue) {
  uint16_t crc = 0;
  for (char c : std::string("123456789")) crc = Crc16Update(crc, static_cast<uint8_t>(c));
  EXPECT_EQ(crc, 0x31C3);
}

// The whole-buffer CRC takes sixteen or sixty-four bytes at a time, by tables or by carry-less
// multiplication: both must agree with the byte steps at every length, start value and alignment.
TEST(Crc16, BufferAgreesWithByteSteps) {
  // The fixed seed gives the same bytes and start values in each run, so a failure can be
  // repeated.
  std::mt19937 random(7);
  Bytes data(300);
  for (uint8_t& byte : data) byte = static_cast<uint8_t>(random());
  for (size_t offset : {0, 1, 3}) {
    // Every length up to 160 is tried, then 197, 234 and 271.
    for (size_t length = 0; length + offset <= data.size(); length += (length < 160 ? 1 : 37)) {
      uint16_t start = static_cast<uint16_t>(random());
      uint16_t expected = start;
      for (size_t i = 0; i < length; ++i) expected = Crc16Update(expected, data[offset + i]);
      std::span<const uint8_t> bytes(data.data() + offset, length);
      EXPECT_EQ(Crc16Update(start, bytes), expected) << "length " << length << " offset " << offset;
      EXPECT_EQ(Crc16UpdateByTables(start, bytes), expected) << "length " << length << " offset " << offset;
    }
  }
}

TEST(AbstractPatch, AcceptsTheRightCrcAndRefusesSwappedBytes) {
  Bytes file = fixtures::PatchFile("H", 23, 1, {fixtures::Chunk(0x6F, Bytes{1, 2, 3})});
  TContainer patch;
  ASSERT_TRUE(Load(patch, file));
  EXPECT_EQ(patch.Version, 23);
  EXPECT_EQ(patch.PatchType, 1);

  Bytes swapped = file;
  // The last two bytes are the CRC. Were they equal, swapping them would change nothing and the
  // test would prove nothing.
  ASSERT_NE(swapped[swapped.size() - 1], swapped[swapped.size() - 2]);
  std::swap(swapped[swapped.size() - 1], swapped[swapped.size() - 2]);
  TContainer other;
  EXPECT_FALSE(Load(other, swapped));
  EXPECT_EQ(other.HeaderLines, TStrings{"H"});  // the new header and body stay
  EXPECT_EQ(other.Version, 0);                  // nothing was decoded
}

TEST(AbstractPatch, SplitsTheHeaderIntoLines) {
  struct Row {
    std::string header;
    TStrings lines;
  };
  // A CR is dropped wherever it stands, even inside a line: "x\ry" becomes "xy". A line feed at
  // the end starts no further line, and a last line without one still counts.
  const Row rows[] = {
      {"Version=1\r\nType=Patch\r\n", {"Version=1", "Type=Patch"}},
      {"one line", {"one line"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"x\ry\n", {"xy"}},
      {"", {}},
  };
  for (const Row& row : rows) {
    TContainer patch;
    EXPECT_TRUE(Load(patch, fixtures::PatchFile(row.header, 23, 0, {})));
    EXPECT_EQ(patch.HeaderLines, row.lines) << row.header;
  }
}

TEST(AbstractPatch, TheNulIsNotPartOfTheCrcButTheVersionIs) {
  Bytes body = fixtures::WithCrc({23, 0});
  Bytes file = Bytes{'h', 0};
  file.insert(file.end(), body.begin(), body.end());
  TContainer patch;
  EXPECT_TRUE(Load(patch, file));
  // Index 2 is the version, the first byte after the 'h' and the NUL. The CRC was made for 23, so
  // 22 no longer fits.
  file[2] = 22;
  EXPECT_FALSE(Load(patch, file));
}

// A body needs room for the version, the patch type and the CRC: a shorter one, or none at all, is
// a damaged file, whose header lines are still split. A wrong CRC is named first.
TEST(AbstractPatch, BodiesTooShortForVersionPatchTypeAndCrcDoNotLoad) {
  struct TCase {
    Bytes File;
    TLoadStatus Status;
    std::string Reason;
  };
  // The CRC taken over a body with its own CRC at the end is 0 when all is intact. Three zero
  // bytes give 0 as well, so that row passes the CRC and fails by its length. The bytes 23, 0, 1
  // are just as short but give 0xD6D2, so the CRC is the reason named. Four bytes are the least
  // that load.
  const TCase cases[] = {
      {{'a', 'b', '\n', 'c'}, TLoadStatus::TooShort, "the file has no body after its header"},
      {{'a', 'b', '\n', 'c', 0}, TLoadStatus::TooShort,
       "the body of 0 bytes is too short to hold version, patch type and CRC"},
      {{'h', 0, 0}, TLoadStatus::TooShort, "the body of 1 bytes is too short to hold version, patch type and CRC"},
      {{'h', 0, 0, 0, 0}, TLoadStatus::TooShort,
       "the body of 3 bytes is too short to hold version, patch type and CRC"},
      {{'h', 0, 23, 0, 1}, TLoadStatus::BadCrc, "CRC-16 of the body is 0xD6D2, not 0"},
      {fixtures::Concat({Bytes{'h', 0}, fixtures::WithCrc({23, 0})}), TLoadStatus::Loaded, ""},
  };
  fixtures::TTempDir dir;
  for (const TCase& c : cases) {
    std::string path = dir.File("short.pch2");
    fixtures::WriteFile(path, c.File);
    TPatch patch;
    TFileLoader loader;
    std::string reason;
    EXPECT_EQ(patch.LoadFromFile(loader, {path}, reason), c.Status) << c.Reason;
    EXPECT_EQ(reason, c.Reason);
    // Loading from bytes must come to the same verdict as loading from the file.
    EXPECT_EQ(patch.LoadFromBytes(c.File), c.Status == TLoadStatus::Loaded) << c.Reason;
    EXPECT_EQ(patch.HeaderLines.front(), c.File.front() == 'a' ? "ab" : "h") << c.Reason;
  }
}

class AbstractPatchFile : public ::testing::Test {
protected:
  fixtures::TTempDir dir;
  std::string Write(const std::string& name, const Bytes& bytes) {
    std::string path = dir.File(name);
    fixtures::WriteFile(path, bytes);
    return path;
  }
  // A valid file of exactly size bytes, its header padded with blanks.
  Bytes FileOfSize(size_t size) {
    // The bare file begins with its NUL, so blanks put before it become the header, which the CRC
    // does not cover. The size must not be below that of the bare file, or the subtraction wraps
    // round.
    Bytes file = fixtures::PatchFile("", 23, 0, {});
    Bytes padded(size - file.size(), ' ');
    padded.insert(padded.end(), file.begin(), file.end());
    return padded;
  }
};

// The limit itself is already too much: 102399 bytes load, 102400 do not.
TEST_F(AbstractPatchFile, SizeLimitIs102400Bytes) {
  TContainer patch;
  ASSERT_TRUE(patch.LoadFromFile(Write("ok.pch2", FileOfSize(102399))));
  EXPECT_EQ(patch.HeaderLines.size(), 1u);

  std::string big = Write("big.pch2", FileOfSize(102400));
  // The files here hold version 23, so 99 can only remain if the refused load left the field
  // alone.
  patch.Version = 99;
  EXPECT_FALSE(patch.LoadFromFile(big));
  EXPECT_EQ(patch.PatchName, big);  // the name changes, all else stays
  EXPECT_EQ(patch.Version, 99);
  EXPECT_EQ(patch.HeaderLines.size(), 1u);
}

// Unlike a file that is too big, one that cannot be read leaves even PatchName as it was.
TEST_F(AbstractPatchFile, MissingFileChangesNothing) {
  TContainer patch;
  std::string good = Write("good.pch2", fixtures::PatchFile("H", 22, 1, {}));
  ASSERT_TRUE(patch.LoadFromFile(good));
  EXPECT_FALSE(patch.LoadFromFile(dir.File("missing.pch2")));
  EXPECT_FALSE(patch.LoadFromFile(dir.Path().string()));  // a folder is no file
  EXPECT_EQ(patch.PatchName, good);
  EXPECT_EQ(patch.Version, 22);
}

TEST_F(AbstractPatchFile, DumpsTheThreeHeaderLines) {
  std::string path = Write("p.prf2", fixtures::PatchFile("H", 23, 1, {}));
  TPatch patch;
  ASSERT_TRUE(patch.LoadFromFile(path));
  // The line put in beforehand must be gone afterwards: Dump starts the list anew.
  TStrings lines = {"stale"};
  patch.Dump(lines, 0, true, true);
  EXPECT_EQ(lines, (TStrings{"Patch", "[", "  PatchName = " + path, "  Version   = 23", "  PatchType = performance",
                             "] // Patch"}));
}

// Loading takes any patch type it finds here, even 2. Only the dump needs a name for it, and
// raises because there is none.
TEST(AbstractPatch, UnnamedPatchTypeFailsTheDump) {
  TPatch patch;
  ASSERT_TRUE(patch.LoadFromBytes(fixtures::PatchFile("", 23, 2, {})));
  TStrings lines;
  EXPECT_THROW(patch.Dump(lines, 0, false, false), ERangeError);
}

}  // namespace
}  // namespace ps
