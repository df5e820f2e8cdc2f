#include "bitstream/BitHose.h"
#include "bitstream/BitReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/Errors.h"

namespace ps {
namespace {

TBitHose HoseOfBytes(std::initializer_list<uint8_t> bytes) {
  TBitHose hose;
  for (uint8_t byte : bytes) hose.Append(8, byte);
  return hose;
}

TEST(BitHose, ReadsFieldsMostSignificantBitFirst) {
  TBitHose hose = HoseOfBytes({0x21, 0x00, 0x1A});
  hose.Reset();
  EXPECT_EQ(hose.Read(8), 0x21u);
  EXPECT_EQ(hose.Read(16), 0x001Au);
  EXPECT_EQ(hose.ReadPosition, 24);
}

TEST(BitHose, FieldsStraddlingTwoCellsReadBackWhatWasWritten) {
  struct Row {
    int32_t position;
    int count;
    TBitCell value;
  };
  for (const Row& row : {Row{25, 14, 0x2ABC}, Row{31, 2, 0x2}, Row{20, 32, 0xDEADBEEF}, Row{1, 32, 0x80000001}}) {
    TBitHose hose;
    hose.SetBits(row.position, row.count, row.value);
    EXPECT_EQ(hose.GetBits(row.position, row.count), row.value) << "at " << row.position;
    EXPECT_EQ(hose.GetBits(0, 1), row.position == 0 ? row.value >> (row.count - 1) : 0u);
  }
}

TEST(BitHose, ThirtyTwoBitReadsAndCountZero) {
  TBitHose hose = HoseOfBytes({0x12, 0x34, 0x56, 0x78, 0x9A});
  EXPECT_EQ(hose.GetBits(0, 32), 0x12345678u);
  EXPECT_EQ(hose.GetBits(8, 32), 0x3456789Au);
  TBitHose empty;
  EXPECT_EQ(empty.GetBits(1000, 0), 0u);
  EXPECT_EQ(empty.GetBits(-5, 0), 0u);
}

TEST(BitHose, ReadsInsideTheLastCellButFailBeyondIt) {
  TBitHose hose = HoseOfBytes({0xFF, 0xFF, 0xFF});
  EXPECT_EQ(hose.Size(), 24);
  EXPECT_EQ(hose.Cells().size(), 1u);
  EXPECT_EQ(hose.GetBits(24, 8), 0u);
  EXPECT_THROW(hose.GetBits(32, 1), ERangeError);
  EXPECT_THROW(hose.GetBits(30, 4), ERangeError);
  EXPECT_THROW(hose.GetBits(-1, 1), ERangeError);
}

TEST(BitHose, FailedReadLeavesReadPositionUnchanged) {
  TBitHose hose = HoseOfBytes({0xAB});
  hose.Reset();
  hose.ReadPosition = 28;
  try {
    hose.Read(8);
    FAIL() << "expected a range error";
  } catch (const ERangeError& error) {
    EXPECT_STREQ(error.what(), "Range check error");
  }
  EXPECT_EQ(hose.ReadPosition, 28);
}

// A reader's run of fields must read what as many single reads of the hose read, and stop where
// they would fail, leaving the hose's read position where they leave it.
template <int Width>
void ExpectRunAsSingleReads(const TBitHose& hose) {
  for (int32_t start : {-1, 0, 5, 31, 32, 90, 95, 96, 200}) {
    for (int count : {0, 1, 4, 20, 127}) {
      TBitHose single = hose, run = hose;
      single.ReadPosition = run.ReadPosition = start;
      std::vector<uint8_t> expected;
      try {
        while (static_cast<int>(expected.size()) < count) expected.push_back(static_cast<uint8_t>(single.Read(Width)));
      } catch (const ERangeError&) {
      }
      std::vector<uint8_t> values(count, 0xEE);
      int read;
      {
        TBitReader reader(run);
        read = reader.TakeRun<Width>(values.data(), count);
      }
      values.resize(read);
      EXPECT_EQ(values, expected) << Width << " bits at " << start << ", " << count << " fields";
      EXPECT_EQ(run.ReadPosition, single.ReadPosition);
    }
  }
}

TEST(BitReader, RunMatchesSingleReads) {
  TBitHose hose;
  for (int i = 0; i < 3; ++i) hose.Append(32, 0x9E3779B9u * (i + 1));  // 96 bits in 3 cells
  ExpectRunAsSingleReads<1>(hose);
  ExpectRunAsSingleReads<6>(hose);
  ExpectRunAsSingleReads<7>(hose);
  ExpectRunAsSingleReads<8>(hose);
}

// Fields of every width, one after the other, as the hose reads them; a field that is not stored
// raises the range error, is not taken, and the reads after it fail too.
// byWidth: through the width given at run time.
template <int Width>
void ExpectTakeAsRead(TBitHose hose, int32_t start, bool byWidth = false) {
  TBitHose single = hose;
  single.ReadPosition = hose.ReadPosition = start;
  TBitReader reader(hose);
  for (int field = 0; field < 8; ++field) {
    std::optional<TBitCell> expected;
    try {
      expected = single.Read(Width);
    } catch (const ERangeError&) {
    }
    std::optional<TBitCell> taken;
    try {
      taken = byWidth ? reader.Take(Width) : reader.Take<Width>();
    } catch (const ERangeError&) {
    }
    ASSERT_EQ(taken, expected) << Width << " bits, field " << field << " from " << start;
    EXPECT_EQ(reader.Position(), single.ReadPosition);
  }
}

TEST(BitReader, TakeMatchesRead) {
  TBitHose hose;
  for (int i = 0; i < 3; ++i) hose.Append(32, 0x85EBCA6Bu * (i + 3));
  for (int32_t start : {-3, 0, 1, 17, 31, 63, 64, 80, 95, 96}) {
    ExpectTakeAsRead<1>(hose, start);
    ExpectTakeAsRead<5>(hose, start);
    ExpectTakeAsRead<14>(hose, start);
    ExpectTakeAsRead<17>(hose, start);
    ExpectTakeAsRead<32>(hose, start);
    ExpectTakeAsRead<3>(hose, start, true);
    ExpectTakeAsRead<14>(hose, start, true);
    ExpectTakeAsRead<32>(hose, start, true);
  }
}

TEST(BitReader, PeekTakesNothingAndTheHoseFollowsTheReader) {
  TBitHose hose = HoseOfBytes({0xA5, 0x3C, 0x0F});
  hose.ReadPosition = 4;
  {
    TBitReader reader(hose);
    EXPECT_EQ(reader.Peek<8>(), 0x53u);
    EXPECT_EQ(reader.Take<8>(), 0x53u);
    EXPECT_EQ(reader.Take<12>(), 0xC0Fu);
  }
  EXPECT_EQ(hose.ReadPosition, 24);
}

// A reader on a hose it may not move starts where it is told and leaves the hose's read position;
// it reads what the hose reads there, up to the end of the cells.
TEST(BitReader, AReaderOnAConstHoseLeavesItsReadPosition) {
  TBitHose hose = HoseOfBytes({0xA5, 0x3C, 0x0F, 0xF0, 0x81});
  hose.ReadPosition = 3;
  {
    TBitReader reader(static_cast<const TBitHose&>(hose), 12);
    EXPECT_EQ(reader.Take<8>(), hose.GetBits(12, 8));
    EXPECT_EQ(reader.Take<16>(), hose.GetBits(20, 16));
    EXPECT_EQ(reader.Position(), 36);
    // The last cell holds 64 bits, of which the hose stores 40: the cells bound a read.
    EXPECT_EQ(reader.Take<28>(), 0x1000000u);
    EXPECT_THROW(reader.Take<1>(), ERangeError);
  }
  EXPECT_EQ(hose.ReadPosition, 3);
}

TEST(BitHose, ResetKeepsContentAndSize) {
  TBitHose hose = HoseOfBytes({0x5A, 0xC3});
  hose.Reset();
  EXPECT_EQ(hose.Size(), 16);
  EXPECT_EQ(hose.WritePosition, 0);
  EXPECT_EQ(hose.Read(8), 0x5Au);
}

TEST(BitHose, AppendBytesEqualsAppendingEachByte) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 23; ++i) bytes.push_back(static_cast<uint8_t>(i * 37 + 1));
  for (int offset : {0, 8, 3}) {
    TBitHose byBytes, byEach;
    byBytes.Append(offset, 0x5);
    byEach.Append(offset, 0x5);
    byBytes.AppendBytes(bytes.data(), bytes.size());
    for (uint8_t byte : bytes) byEach.Append(8, byte);
    EXPECT_EQ(byBytes.Cells(), byEach.Cells());
    EXPECT_EQ(byBytes.Size(), byEach.Size());
    EXPECT_EQ(byBytes.WritePosition, byEach.WritePosition);
  }
}

// The word-wise copy must give exactly the bits a bit-by-bit copy gives.
TEST(BitHose, CopyMatchesBitByBitCopyAtEveryAlignment) {
  TBitHose source;
  for (int i = 0; i < 9; ++i) source.Append(32, 0x9E3779B9u * (i + 1));
  for (int32_t start : {0, 1, 7, 31, 32, 45}) {
    for (int32_t count : {1, 13, 32, 33, 64, 100, 200}) {
      if (start + count > source.Size()) continue;
      TBitHose copy;
      copy.CopyBitsFrom(&source, start, count);
      ASSERT_EQ(copy.Size(), count);
      EXPECT_EQ(copy.ReadPosition, 0);
      EXPECT_EQ(copy.WritePosition, 0);
      for (int32_t i = 0; i < count; ++i) ASSERT_EQ(copy.GetBits(i, 1), source.GetBits(start + i, 1)) << start << "+" << i;
    }
  }
}

TEST(BitHose, CopyPastTheCellsKeepsWhatExistsAndRaises) {
  TBitHose source = HoseOfBytes({0xF0, 0x0F});  // one cell: 32 bits exist
  TBitHose copy;
  EXPECT_THROW(copy.CopyBitsFrom(&source, 4, 40), ERangeError);
  EXPECT_EQ(copy.Size(), 28);
  EXPECT_EQ(copy.GetBits(0, 12), 0x00Fu);
  EXPECT_THROW(copy.CopyBitsFrom(&source, -1, 8), ERangeError);
  EXPECT_EQ(copy.Size(), 0);
}

TEST(BitHose, CopiesOfNothingAndIntoNothing) {
  TBitHose source = HoseOfBytes({0xFF});
  TBitHose copy = HoseOfBytes({1, 2, 3});
  copy.CopyBitsFrom(&source, 0, 0);
  EXPECT_EQ(copy.Size(), 0);
  EXPECT_TRUE(copy.Cells().empty());
  source.CopyBitsTo(nullptr, 0, 8);
  copy.CopyBitsFrom(nullptr, 0, 8);
  EXPECT_EQ(copy.Size(), 0);
}

}  // namespace
}  // namespace ps
