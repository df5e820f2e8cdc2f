#include <sched.h>

#include <gtest/gtest.h>

#include "common/Cores.h"

namespace ps {
namespace {

// The calling thread's mask, narrowed for a while and then put back.
class NarrowedAffinity : public ::testing::Test {
protected:
  void SetUp() override {
    CPU_ZERO(&FMask);
    ASSERT_EQ(::sched_getaffinity(0, sizeof FMask, &FMask), 0);
  }
  void TearDown() override { ::sched_setaffinity(0, sizeof FMask, &FMask); }

  // The first count cores of the mask.
  bool NarrowTo(int count) {
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &FMask)) CPU_SET(cpu, &narrowed), ++taken;
    return CPU_COUNT(&narrowed) == count && ::sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
  }

  cpu_set_t FMask;
};

TEST_F(NarrowedAffinity, TheCoresAreThoseTheMaskAllows) {
  EXPECT_EQ(AvailableCores(), CPU_COUNT(&FMask));
  for (int count : {1, 2}) {
    if (!NarrowTo(count)) continue;
    EXPECT_EQ(AvailableCores(), count);
  }
}

}  // namespace
}  // namespace ps
