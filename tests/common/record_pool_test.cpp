#include "common/RecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace ps {
namespace {

using TBlocks = std::vector<std::pair<unsigned char*, size_t>>;

// Takes a block of every size, three times, each filled with its own number.
TBlocks TakeFilledBlocks() {
  TBlocks blocks;
  for (size_t size : {0, 1, 15, 16, 17, 31, 32, 1000, 4095, 4096, 4097, 8191, 8192, 8193, 20000})
    for (int copy = 0; copy < 3; ++copy) {
      auto* block = static_cast<unsigned char*>(TRecordPool::Allocate(size));
      std::memset(block, static_cast<int>(blocks.size()), size);
      blocks.push_back({block, size});
    }
  return blocks;
}

void ExpectFilled(const TBlocks& blocks) {
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t at = 0; at < blocks[i].second; ++at)
      ASSERT_EQ(blocks[i].first[at], static_cast<unsigned char>(i)) << "block " << i << " byte " << at;
}

void ReleaseAll(const TBlocks& blocks) {
  for (auto [block, size] : blocks) TRecordPool::Release(block, size);
}

// Blocks must hold the whole size asked for, next to other live blocks of every size, also when
// they are taken again after their release.
TEST(RecordPool, BlocksHoldTheirWholeSize) {
  for (int round = 0; round < 2; ++round) {
    TBlocks blocks = TakeFilledBlocks();
    ExpectFilled(blocks);
    ReleaseAll(blocks);
  }
}

// The way files come and go: a file's blocks are all given back before the next file takes its
// own. Memory stays flat, also when one block of an early file lives on, and when blocks are
// given back in any order.
TEST(RecordPool, FileAfterFileReusesTheSameMemory) {
  if (!TRecordPool::Pooled) GTEST_SKIP() << "every block comes from the heap";
  void* longLived = TRecordPool::Allocate(48);
  std::set<uintptr_t> regions;  // of 64 KB
  for (int file = 0; file < 200; ++file) {
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i) blocks.push_back(TRecordPool::Allocate(size_t(16 + (i * 37 + file) % 800)));
    for (void* block : blocks) regions.insert(reinterpret_cast<uintptr_t>(block) >> 16);
    // Every other one first, then the rest from the back.
    for (size_t i = 0; i < blocks.size(); i += 2) TRecordPool::Release(blocks[i], size_t(16 + (i * 37 + file) % 800));
    for (size_t i = blocks.size() - 1; i < blocks.size(); i -= 2)
      TRecordPool::Release(blocks[i], size_t(16 + (i * 37 + file) % 800));
  }
  TRecordPool::Release(longLived, 48);
  // About 120 KB a file, so a few stretches in all, not two hundred files' worth.
  EXPECT_LE(regions.size(), 6u);
}

// A thread's blocks may be given back after the thread has ended, as a decoder's records are
// when the decoder outlives the thread that filled it.
TEST(RecordPool, BlocksOutliveTheirThread) {
  TBlocks blocks;
  std::thread([&] { blocks = TakeFilledBlocks(); }).join();
  ExpectFilled(blocks);
  ReleaseAll(blocks);
  TBlocks again;
  std::thread([&] { again = TakeFilledBlocks(); }).join();
  ExpectFilled(again);
  ReleaseAll(again);
}

}  // namespace
}  // namespace ps
