#include "common/Cores.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace ps {

int AvailableCores() {
  // A fixed cpu_set_t holds 1024 cores only: larger machines need a larger mask.
  for (int cores = 1024; cores <= (1 << 16); cores *= 4) {
    cpu_set_t* mask = CPU_ALLOC(cores);
    if (mask == nullptr) break;
    size_t size = CPU_ALLOC_SIZE(cores);
    CPU_ZERO_S(size, mask);
    int error = ::sched_getaffinity(0, size, mask) == 0 ? 0 : errno;
    int count = error == 0 ? CPU_COUNT_S(size, mask) : 0;
    CPU_FREE(mask);
    if (error == 0) return std::max(count, 1);
    if (error != EINVAL) break;
  }
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace ps
