#include "patchdata/RecordPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace ps {
namespace {

// Blocks taken again after their release must still hold the whole size asked for, next to other
// live blocks of the same and the neighbouring size classes.
TEST(RecordPool, RecycledBlocksHoldTheirWholeSize) {
  for (int round = 0; round < 2; ++round) {
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size : {1, 15, 16, 17, 31, 32, 1000, 4095, 4096, 4097})
      for (int copy = 0; copy < 3; ++copy) {
        auto* block = static_cast<unsigned char*>(TRecordPool::Allocate(size));
        std::memset(block, static_cast<int>(blocks.size()), size);
        blocks.push_back({block, size});
      }
    for (size_t i = 0; i < blocks.size(); ++i)
      for (size_t at = 0; at < blocks[i].second; ++at)
        ASSERT_EQ(blocks[i].first[at], static_cast<unsigned char>(i)) << "block " << i << " byte " << at;
    for (auto [block, size] : blocks) TRecordPool::Release(block, size);
  }
}

}  // namespace
}  // namespace ps
