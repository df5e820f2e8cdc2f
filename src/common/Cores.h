#pragma once

namespace ps {

// The cores this process may run on (its affinity mask, which taskset and cgroups narrow), at
// least 1.
int AvailableCores();

}  // namespace ps
